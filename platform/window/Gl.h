#pragma once
// The OpenGL 3.3 core entry points. Mesa's libGL exports them directly, so no
// loader is needed; include this instead of any other GL header.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
