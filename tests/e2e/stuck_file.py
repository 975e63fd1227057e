"""A regular file whose reads never return, as on a share whose server has
stopped answering: a FUSE file system of one file, served by a thread of this
process straight over /dev/fuse, that answers everything but reads. A read
ends only when the reading thread is interrupted by a signal, as when its
process ends, as a network file system's client gives up on a request then.

    with StuckFile() as stuck:
        link.symlink_to(stuck.path)

Mounting needs root (or CAP_SYS_ADMIN) and /dev/fuse; StuckFile raises
StuckFileUnavailable where either is missing.
"""

import ctypes
import errno
import os
import struct
import tempfile
import threading
import time

FILE_NAME = b"stuck.ini"
ROOT_NODE, FILE_NODE = 1, 2

# Operation codes of the kernel's FUSE protocol (linux/fuse.h).
LOOKUP, GETATTR, OPEN, READ, RELEASE, FLUSH, INIT, OPENDIR, RELEASEDIR, INTERRUPT, DESTROY = (
    1, 3, 14, 15, 18, 25, 26, 27, 29, 36, 38)

IN_HEADER = struct.Struct("<IIQQIIII")   # len, opcode, unique, nodeid, uid, gid, pid, padding
OUT_HEADER = struct.Struct("<IiQ")       # len, error, unique
MS_NOSUID, MS_NODEV, MNT_DETACH = 2, 4, 2


class StuckFileUnavailable(Exception):
    pass


def _attributes(node):
    """A fuse_attr: a folder for the root, a 100-byte regular file for the file."""
    mode, size = (0o40755, 0) if node == ROOT_NODE else (0o100644, 100)
    return struct.pack("<QQQQQQIIIIIIIIII", node, size, 1, 0, 0, 0, 0, 0, 0, mode, 1, 0, 0, 0, 4096, 0)


class StuckFile:
    def __init__(self):
        self.mount_point = tempfile.mkdtemp(prefix="tintbox-stuck-")
        self.path = os.path.join(self.mount_point, FILE_NAME.decode())
        self.reads = 0
        self.first_read = None  # time.monotonic() of the first read asked for
        self._libc = ctypes.CDLL(None, use_errno=True)
        try:
            self._fd = os.open("/dev/fuse", os.O_RDWR)
        except OSError as error:
            os.rmdir(self.mount_point)
            raise StuckFileUnavailable(f"/dev/fuse: {error.strerror}") from None
        options = f"fd={self._fd},rootmode=40000,user_id=0,group_id=0,allow_other".encode()
        if self._libc.mount(b"tintbox-stuck", self.mount_point.encode(), b"fuse",
                            ctypes.c_ulong(MS_NOSUID | MS_NODEV), options) != 0:
            reason = os.strerror(ctypes.get_errno())
            os.close(self._fd)
            os.rmdir(self.mount_point)
            raise StuckFileUnavailable(f"mounting a FUSE file system: {reason}")
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        """Unmounts; a read still waiting is ended by closing the device."""
        self._libc.umount2(self.mount_point.encode(), MNT_DETACH)
        os.close(self._fd)
        self._thread.join(timeout=10)
        os.rmdir(self.mount_point)

    def _reply(self, unique, payload=b"", error=0):
        try:
            os.write(self._fd, OUT_HEADER.pack(OUT_HEADER.size + len(payload), error, unique) + payload)
        except OSError:
            pass  # the request was interrupted meanwhile

    def _serve(self):
        while True:
            try:
                request = os.read(self._fd, 1 << 20)
            except OSError:
                return  # unmounted and closed
            length, opcode, unique, node = IN_HEADER.unpack_from(request)[:4]
            body = request[IN_HEADER.size:length]
            if opcode == INIT:
                readahead = struct.unpack_from("<III", body)[2]
                # fuse_init_out of protocol 7.31: 64 bytes.
                self._reply(unique, struct.pack("<IIIIHHIIHHI", 7, 31, readahead, 0, 16, 12, 65536, 1, 32, 0, 0)
                            + bytes(28))
            elif opcode == LOOKUP:
                if node == ROOT_NODE and body.rstrip(b"\0") == FILE_NAME:
                    self._reply(unique, struct.pack("<QQQQII", FILE_NODE, 0, 0, 0, 0, 0) + _attributes(FILE_NODE))
                else:
                    self._reply(unique, error=-errno.ENOENT)
            elif opcode == GETATTR:
                self._reply(unique, struct.pack("<QII", 0, 0, 0) + _attributes(node))
            elif opcode in (OPEN, OPENDIR):
                self._reply(unique, struct.pack("<QII", 0, 0, 0))
            elif opcode == READ:
                if self.reads == 0:
                    self.first_read = time.monotonic()
                self.reads += 1  # answered only when interrupted
            elif opcode == INTERRUPT:
                self._reply(struct.unpack_from("<Q", body)[0], error=-errno.EINTR)
            elif opcode in (RELEASE, FLUSH, RELEASEDIR):
                self._reply(unique)
            elif opcode == DESTROY:
                self._reply(unique)
                return
            else:
                self._reply(unique, error=-errno.ENOSYS)
