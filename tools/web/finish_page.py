#!/usr/bin/env python3
"""Finishes the linked page for serving: minifies what the linker left readable, stamps the offline worker, and
writes compressed copies.

The page's own scripts (the inline scripts of index.html, the solver's worker and the offline worker) are
minified with terser; emscripten's index.js and solver.js already are. The offline worker is written from its
template with a version made of the other files' hashes, so that any change to one of them makes a new worker.
The page fetches its other files by their own hash (index.js?v=HASH, and the rest through Module.fileVersions), so
a server may let browsers keep them for a year while index.html and sw.js are checked at every visit.
Every file a browser fetches then gets a gzip (.gz) and a brotli (.br) copy beside it, for servers that send a
file's precompressed copy when the browser accepts it (docs/HOSTING.md).
"""
import argparse
import gzip
import hashlib
import json
import os
import pathlib
import re
import subprocess

# What a browser fetches from the site: the page, its scripts, its WebAssembly and data, the manifest.
SERVED = ('*.html', '*.js', '*.wasm', '*.data', '*.webmanifest')
# The files the page fetches by their hash; a change to one of them, or to the page, makes a new offline worker.
VERSIONED = ('index.html', 'index.js', 'index.wasm', 'index.data', 'solver-worker.js', 'solver.js', 'solver.wasm',
             'solver.data')


def minify(terser, source):
    # Debian's terser finds its own modules under /usr/share/nodejs, whichever node runs it.
    env = dict(os.environ)
    env['NODE_PATH'] = os.pathsep.join(filter(None, [env.get('NODE_PATH'), '/usr/share/nodejs']))
    done = subprocess.run([terser, '--compress', '--mangle', '--ecma', '2020'], input=source, text=True,
                          capture_output=True, check=False, env=env)
    if done.returncode != 0:
        raise SystemExit(f'terser failed: {done.stderr}')
    return done.stdout.strip()


def minify_page(terser, html):
    """The inline scripts minified; an external script (<script src=...>) is left as it is."""
    def script(match):
        return match.group(1) + minify(terser, match.group(2)) + match.group(3)
    return re.sub(r'(<script>)(.*?)(</script>)', script, html, flags=re.S)


def short_hash(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()[:12]


def file_versions(site):
    """Each file the page and the solver's worker fetch, with the hash it is fetched by."""
    return {name: short_hash(site / name) for name in VERSIONED if name != 'index.html'}


def version_files(versions, html):
    """index.js named by its hash, and every other file the page and the solver's worker fetch in a table."""
    table = '<script>Module.fileVersions=' + json.dumps(versions, separators=(',', ':')) + '</script>'
    tag = re.compile(r'<script async type="text/javascript" src="index.js"></script>')
    if not tag.search(html):
        raise SystemExit('index.html does not load index.js as the linker writes it')
    html = tag.sub(lambda _: table + f'<script async src="index.js?v={versions["index.js"]}"></script>', html)
    # The page's early requests for its files (<link rel="preload">) ask for the same addresses, or the browser would
    # download each file twice.
    for name in ('index.js', 'index.wasm', 'index.data'):
        html = html.replace(f'<link rel="preload" href="{name}"', f'<link rel="preload" href="{name}?v={versions[name]}"')
    return html


def compress(path):
    data = path.read_bytes()
    # No name or time inside the gzip copy: the same page makes the same bytes.
    with open(f'{path}.gz', 'wb') as out:
        with gzip.GzipFile(filename='', mode='wb', fileobj=out, compresslevel=9, mtime=0) as packed:
            packed.write(data)
    subprocess.run(['brotli', '--force', '--best', f'--output={path}.br', str(path)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('site', type=pathlib.Path, help='the folder the page was linked into')
    parser.add_argument('--worker-template', type=pathlib.Path, required=True, help="the offline worker's source")
    parser.add_argument('--terser', default='terser')
    args = parser.parse_args()
    worker = args.site / 'solver-worker.js'
    worker.write_text(minify(args.terser, worker.read_text(encoding='utf-8')) + '\n', encoding='utf-8')
    page = args.site / 'index.html'
    html = minify_page(args.terser, page.read_text(encoding='utf-8'))
    versions = file_versions(args.site)
    page.write_text(version_files(versions, html), encoding='utf-8')
    # The other files' hashes are in the table already: only the finished page is read again.
    stamp = json.dumps(versions, sort_keys=True) + hashlib.sha256(page.read_bytes()).hexdigest()
    version = hashlib.sha256(stamp.encode()).hexdigest()[:16]
    offline = args.worker_template.read_text(encoding='utf-8').replace('@KAEDE_VERSION@', version)
    offline = offline.replace('@KAEDE_FILE_VERSIONS@', json.dumps(versions, separators=(',', ':')))
    (args.site / 'sw.js').write_text(minify(args.terser, offline) + '\n', encoding='utf-8')
    for pattern in SERVED:
        for path in sorted(args.site.glob(pattern)):
            compress(path)


if __name__ == '__main__':
    main()
