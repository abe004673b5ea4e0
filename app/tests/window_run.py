"""One run of the program in a window, driven line by line through --script -.

The window tests share it: the command line, the driver's round trip (a refused
command fails the test with the reply), stepping and quitting."""

import subprocess
import tempfile

from sandbox_test import ask, check


class WindowRun:
    def __init__(self, binary, assets, scene, size, data_dir, debug=False):
        args = [binary, "--scene", scene, "--window", f"{size[0]}x{size[1]}", "--script", "-",
                "--data-dir", data_dir, "--assets", assets]
        if debug:
            args.append("--debug-tools")
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.err, text=True)

    def send(self, **command):
        reply = ask(self.proc, self.err, command)
        check(reply["ok"], f"{command} was refused: {reply}")
        return reply

    def step(self, frames=1):
        return self.send(cmd="step", frames=frames)

    def position(self, path="Player"):
        """Where the object stands on the ground: (x, z)."""
        p = self.send(cmd="object", path=path)["position"]
        return p[0], p[2]

    def quit(self):
        self.send(cmd="quit")
        return self.proc.wait(timeout=30)
