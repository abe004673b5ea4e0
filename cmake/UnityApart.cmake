# Sources a unity build (GATHERTON_UNITY) compiles on their own: each defines a
# file-local helper, constant or test fixture under the same name as a source
# it would share a batch with, which one translation unit cannot hold twice.
# Paths are from the repository root. A new clash shows as a redefinition error
# in a Unity/unity_<n>_cxx.cxx file: add the source named in it here (or give
# the helper a name of its own).
set(GATHERTON_UNITY_APART
    platform/camera/tests/VirtualCameraTests.cpp
    platform/render/tests/RegistrationTests.cpp
    framework/CborWriter.cpp
    framework/tests/CborReaderTests.cpp
    framework/tests/CborWriterTests.cpp
    game/resources/ResourceDamageable.cpp
    game/publisher/tests/OutboxOnceTests.cpp
    game/autopilot/Planner.cpp
    game/autopilot/Steering.cpp
)

foreach(source IN LISTS GATHERTON_UNITY_APART)
    # The property belongs to the folder whose CMakeLists.txt lists the source:
    # the nearest one above it (a module's tests/ are listed by the module).
    get_filename_component(folder ${PROJECT_SOURCE_DIR}/${source} DIRECTORY)
    while(NOT EXISTS ${folder}/CMakeLists.txt)
        get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${source} DIRECTORY ${folder}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
