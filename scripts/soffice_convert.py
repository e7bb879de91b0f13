#!/usr/bin/env python3
"""Converts files with LibreOffice (headless), the way every test that reads
its output back runs it: a profile of its own under the output folder, so
that instances running at the same time share no profile lock, and a time
limit, so that a hanging instance fails the test instead of stopping it.

As a program:
  soffice_convert.py SOFFICE OUTDIR TIMEOUT [--infilter=FILTER] CONVERT-TO FILE...
writes the converted files into OUTDIR and exits with 1 when LibreOffice
failed, timed out or left a file unconverted."""
import os
import subprocess
import sys


def convert(soffice, files, convert_to, outdir, timeout, infilter=None):
    """Converts files into outdir; returns the paths written, in order.
    Raises RuntimeError when LibreOffice fails, times out or leaves a file
    unconverted."""
    os.makedirs(outdir, exist_ok=True)
    profile = "file://" + os.path.abspath(os.path.join(outdir, "soffice-profile"))
    command = [soffice, "-env:UserInstallation=" + profile, "--headless", "--norestore"]
    if infilter:
        command.append("--infilter=" + infilter)
    command += ["--convert-to", convert_to, "--outdir", outdir] + list(files)
    try:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=timeout)
    except subprocess.TimeoutExpired:
        raise RuntimeError("LibreOffice took longer than %d s" % timeout)
    except (OSError, subprocess.CalledProcessError) as e:
        raise RuntimeError("LibreOffice failed: %s" % e)
    extension = convert_to.split(":", 1)[0]
    written = []
    for path in files:
        name = os.path.splitext(os.path.basename(path))[0]
        out = os.path.join(outdir, name + "." + extension)
        if not os.path.exists(out):
            raise RuntimeError("%s: not converted" % path)
        written.append(out)
    return written


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    soffice, outdir, timeout = argv[1], argv[2], int(argv[3])
    rest = argv[4:]
    infilter = None
    if rest and rest[0].startswith("--infilter="):
        infilter = rest[0][len("--infilter="):]
        rest = rest[1:]
    try:
        convert(soffice, rest[1:], rest[0], outdir, timeout, infilter)
    except RuntimeError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
