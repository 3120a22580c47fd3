#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 and logs every POST (the usage beacons) to a file."""
import http.server
import sys
import threading


def main():
    root, port, log = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    lock = threading.Lock()

    class handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          '.wasm': 'application/wasm', '.data': 'application/octet-stream'}

        def __init__(self, *a, **k):
            super().__init__(*a, directory=root, **k)

        def do_POST(self):
            n = int(self.headers.get('Content-Length', '0') or 0)
            body = self.rfile.read(min(n, 65536)).decode('utf-8', 'replace')
            with lock, open(log, 'a', encoding='utf-8') as f:
                f.write(self.path + '\t' + body.replace('\n', ' ') + '\n')
            self.send_response(204)
            self.end_headers()

        def log_message(self, *a):
            pass

    srv = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print('ready', flush=True)
    srv.serve_forever()


if __name__ == '__main__':
    main()
