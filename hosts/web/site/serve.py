#!/usr/bin/env python3
"""Serves the page's site folder, and nothing beside it, on 127.0.0.1.

    serve.py SITE_DIR PORT

Each file goes with its content type; where the client takes brotli or gzip and the build made
FILE.br or FILE.gz, that is sent instead with its Content-Encoding. The program, its data and the
stream have names that change with nothing, so every answer says "ask again" (no-cache with an
ETag, answered 304 when unchanged): the service worker, not the HTTP cache, keeps the site for
offline play, and an update is never half old, half new.
"""
import hashlib
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
    '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.pack': 'application/octet-stream', '.png': 'image/png',
    '.svg': 'image/svg+xml', '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = ''
    server_version = 'ironvale'
    sys_version = ''

    def do_HEAD(self):
        self.answer(with_body=False)

    def do_GET(self):
        self.answer(with_body=True)

    def site_file(self):
        """The file under the site asked for, or None: no folders, no hidden or compressed copies."""
        path = self.path.split('?', 1)[0].split('#', 1)[0]
        name = 'index.html' if path == '/' else path.lstrip('/')
        if '/' in name or '\\' in name or name.startswith('.') or name.endswith(('.br', '.gz')):
            return None
        extension = os.path.splitext(name)[1]
        full = os.path.join(self.site, name)
        return (full, extension) if extension in TYPES and os.path.isfile(full) else None

    def answer(self, with_body):
        found = self.site_file()
        if found is None:
            self.send_error(404)
            return
        full, extension = found
        accepted = self.headers.get('Accept-Encoding', '')
        encoding, body_path = None, full
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(full + suffix):
                encoding, body_path = name, full + suffix
                break
        with open(body_path, 'rb') as file:
            body = file.read()
        tag = '"' + hashlib.sha1(body).hexdigest()[:20] + '"'
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header('Content-Type', TYPES[extension])
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('ETag', tag)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('X-Content-Type-Options', 'nosniff')
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.end_headers()
        if with_body:
            self.wfile.write(body)


def main(site, port):
    SiteHandler.site = os.path.abspath(site)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', int(port)), SiteHandler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
