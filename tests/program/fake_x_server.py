#!/usr/bin/env python3
"""A display that accepts connections and never finishes the X setup: it says
nothing, or sends a setup whose length promises more than comes, or garbage.
Prints the display number it listens on once it listens, then serves until
it is killed.
    fake_x_server.py silent|short|garbage
"""
import socket
import struct
import sys
import threading

REPLIES = {
    "silent": b"",
    # Success, protocol 11.0, 100 more 4-byte units that never come.
    "short": struct.pack("<BBHHH", 1, 0, 11, 0, 100) + b"\0" * 12,
    "garbage": b"HTTP/1.1 400 Bad Request\r\n\r\n",
}


def serve(connection, reply):
    connection.recv(4096)
    connection.sendall(reply)
    threading.Event().wait()


def main():
    reply = REPLIES[sys.argv[1]]
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    # An abstract socket, which the client tries first: no file to leave behind.
    for number in range(7300, 7400):
        try:
            listener.bind("\0/tmp/.X11-unix/X%d" % number)
            break
        except OSError:
            continue
    else:
        sys.exit("no free display number")
    listener.listen(4)
    print(number, flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection, reply), daemon=True).start()


main()
