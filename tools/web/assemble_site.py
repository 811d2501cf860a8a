"""Puts the browser build's site together: the page, the compiled game, its assets and site.json.

    assemble_site.py BUILD_DIR ART_BUNDLE SITE_DIR [TEXT_DIR]

TEXT_DIR holds the words of each language but English (CODE.bundle), recorded as the art bundle
is; they go to assets/text/, and the page loads only its player's.

site.json lists every file the first visit downloads with its size (the loading screen's progress
bar counts them) and a version made from their contents.
"""
import hashlib
import json
import os
import re
import shutil
import sys
from urllib.parse import urlsplit

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def copy(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)


def advert_origin(build_dir):
    """The origin of the build's advert server (scheme, host and port), or "" when it has none."""
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt")) as f:
            found = re.search(r"^SALON_PROMO_SERVER:STRING=(.*)$", f.read(), re.M)
    except OSError:
        return ""
    url = urlsplit(found.group(1).strip()) if found else None
    if not url or url.scheme not in ("http", "https") or not url.hostname or not re.fullmatch(r"[A-Za-z0-9.:\[\]-]+", url.netloc):
        return ""
    return f"{url.scheme}://{url.netloc}"


def with_policy(page, origin):
    """The page's Content-Security-Policy allows connections to the advert server's origin only."""
    return page.replace("ADVERT_ORIGIN", " " + origin if origin else "")


def main(build_dir, bundle, site, texts=None):
    tmp = site + ".new"
    shutil.rmtree(tmp, ignore_errors=True)
    page = os.path.join(ROOT, "web", "page")
    for name in sorted(os.listdir(page)):
        src = os.path.join(page, name)
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(tmp, name))
        elif name not in ("pre.js", "voice.js"):  # compiled into game.js
            copy(src, os.path.join(tmp, name))
    for name in ("game.js", "game.wasm"):
        copy(os.path.join(build_dir, name), os.path.join(tmp, name))
    copy(bundle, os.path.join(tmp, "assets", "art.bundle"))
    for name in sorted(os.listdir(texts)) if texts else []:
        if name.endswith(".bundle"):
            copy(os.path.join(texts, name), os.path.join(tmp, "assets", "text", name))
    for name in sorted(os.listdir(os.path.join(ROOT, "assets", "lang"))):
        if name.endswith(".po"):
            copy(os.path.join(ROOT, "assets", "lang", name), os.path.join(tmp, "assets", "lang", name))
    sounds = os.path.join(ROOT, "assets", "sounds")
    for name in sorted(os.listdir(sounds)):
        if name.endswith((".ogg", ".wav")):
            copy(os.path.join(sounds, name), os.path.join(tmp, "assets", "sounds", name))
    copy(os.path.join(ROOT, "assets", "demo", "demo.txt"), os.path.join(tmp, "assets", "demo", "demo.txt"))
    index = os.path.join(tmp, "index.html")
    with open(index) as f:
        html = with_policy(f.read(), advert_origin(build_dir))
    with open(index, "w") as f:
        f.write(html)

    files, digest = {}, hashlib.sha256()
    for dirpath, _, names in os.walk(tmp):
        for name in sorted(names):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, tmp).replace(os.sep, "/")
            with open(path, "rb") as f:
                data = f.read()
            digest.update(rel.encode() + b"\0" + data)
            if rel == "game.wasm" or rel.startswith("assets/"):
                files[rel] = len(data)
    manifest = {"version": digest.hexdigest()[:16], "files": dict(sorted(files.items())),
                "total": sum(files.values())}
    with open(os.path.join(tmp, "site.json"), "w") as f:
        json.dump(manifest, f, indent=1)
    # The offline copy: every file of this build, under this build's version.
    # (The words of each language are kept as the page first loads them, not all up front.)
    everything = sorted(rel for rel in (os.path.relpath(os.path.join(d, n), tmp).replace(os.sep, "/")
                                        for d, _, ns in os.walk(tmp) for n in ns if n != "sw.js")
                        if not rel.startswith(("assets/text/", "assets/lang/")))
    with open(os.path.join(tmp, "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("'SITE_VERSION'", json.dumps(manifest["version"]))
    worker = worker.replace("SITE_FILES", json.dumps(["./"] + everything))
    with open(os.path.join(tmp, "sw.js"), "w") as f:
        f.write(worker)
    shutil.rmtree(site, ignore_errors=True)
    os.rename(tmp, site)
    print(f"site {manifest['version']}: {len(files)} files, {manifest['total']} bytes in {site}")


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    main(*sys.argv[1:])
