"""A socket back-end for the tests, on a Socket.IO implementation that is not ours.

Usage: socket_server.py PORT HEARTBEAT_SECONDS [CERTIFICATE KEY]. Prints its port, and ends with its standard input.
"""
import asyncio
import random
import socket
import ssl
import sys
import urllib.parse

import socketio
from aiohttp import web

port, heartbeat, tls_files = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
server = socketio.AsyncServer(async_mode="aiohttp", ping_interval=heartbeat, ping_timeout=heartbeat)
logins = []
heard = []


@server.event
async def connect(sid, environ):
    """Turns away a client that asks for it with ?refuse=REASON, giving that reason and a record."""
    refusal = urllib.parse.parse_qs(environ["QUERY_STRING"]).get("refuse")
    if refusal:
        raise socketio.exceptions.ConnectionRefusedError(refusal[0], {"retry": False})


@server.event
async def echo(sid, value):
    return value


@server.event
async def raw(sid, frames):
    """Sends each text as a Socket.IO packet just as it is, and null as a binary frame."""
    for frame in frames:
        await server.eio.send(server.manager.eio_sid_from_sid(sid, "/"), b"\x00" if frame is None else frame)


@server.event
async def kick(sid, _):
    await server.disconnect(sid)


@server.on("msgAsync")
async def message_without_answer(sid, message):
    heard.append(message)


@server.event
async def energy(sid, message):
    return {"Status": 1, "Body": message}


@server.event
async def msg(sid, message):
    body = message.get("Body", {})
    if message["Name"] == "MOBILE_LOGIN_REQUEST":
        logins.append(message)
        # A test chooses the answer through the data version: a large one is an error's code.
        version = body["DataVersion"]
        if version == 998:
            await asyncio.sleep(3600)
        if version == 999:
            return {"Status": 1, "Body": {"GId": 7}}
        if version >= 1000:
            return {"Status": 0, "Error": {"Error": version, "ErrorMessage": "Not today", "ClearData": True}}
        return {"Status": 1, "Body": {"GId": "player-1", "GoogleId": "g", "UserRole": 99, "Verified": True}}
    name = body.get("DisplayName")
    if name == "silent":
        await asyncio.sleep(3600)
    if name == "nothing":
        return None
    if name == "garbage":
        return "garbage"
    if name == "taken":
        return {"Status": 0, "Error": {"Error": 1, "ErrorMessage": "bad", "ErrorDetails": {"name": ["short", "taken"]}}}
    return {"Status": 1, "Body": {"request": message, "logins": logins, "heard": heard}}


def listen(port):
    """Binds the port given, or else a free one below the range that outgoing connections take theirs from.

    A test that kills this server starts it again on the same port; a port of that range could meanwhile have gone to
    some other test's connection."""
    if port:
        return socket.create_server(("127.0.0.1", port))
    try:
        with open("/proc/sys/net/ipv4/ip_local_port_range") as ports:
            first_outgoing = int(ports.read().split()[0])
    except (OSError, ValueError, IndexError):
        first_outgoing = 32768
    for _ in range(200):
        try:
            return socket.create_server(("127.0.0.1", random.randrange(10000, max(first_outgoing, 10001))))
        except OSError:
            pass
    return socket.create_server(("127.0.0.1", 0))


async def main():
    app = web.Application()
    server.attach(app)
    runner = web.AppRunner(app)
    await runner.setup()
    tls = None
    if tls_files:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(*tls_files)
    listener = listen(port)
    await web.SockSite(runner, listener, ssl_context=tls).start()
    print(listener.getsockname()[1], flush=True)
    await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)


asyncio.run(main())
