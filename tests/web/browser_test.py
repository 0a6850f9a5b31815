#!/usr/bin/env python3
"""The web build in a real browser: serves the built page from a loopback HTTP server, opens it in
headless Chromium as a phone's screen (390 x 844, a mobile page with touch, through Chromium's
DevTools protocol on a pipe) and lets tests/web/driver.js play it:

  play       a fresh browser profile: Block level 1 from the home screen, its pin pulled with a
             finger (the browser's own touch input, through DevTools), the win and its saved
             progress read through the automation language; screenshots of the win screen (the
             game's frame and the page as shown); then a reload while no copy
             of the win to IndexedDB has landed (the page's copies are held from the level on)
  reload     the progress is still there (the writes the page kept were written again), the
             browser's back is the game's back key, and the page's storage settles (a copy landed,
             nothing left kept)
  damaged    the list of kept writes in local storage cut short since the last visit: it is set
             aside, the progress IndexedDB holds is all there, and new writes are kept again
  nostorage  IndexedDB and local storage refused, as in private mode: the page says so, the game
             starts fresh and plays a level all the same
  idberror   IndexedDB handed out but every database it opens fails a moment later (older
             Firefox's private mode): the same

Usage: browser_test.py SITE_DIR [--screenshot FILE] [--notice-shot FILE] [--figures FILE] [--timeout SECONDS]
Exit status 0 when every phase held; the last line says how many checks passed and failed.
"""
import argparse
import base64
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

VIEWPORT = (390, 844)
PIXEL_RATIO = 3  # device pixels to a CSS pixel, as on the phones of that size
HERE = os.path.dirname(os.path.abspath(__file__))


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Reports:
    def __init__(self):
        self.items = []
        self.released = set()
        self.cond = threading.Condition()

    def add(self, item):
        with self.cond:
            self.items.append(item)
            self.cond.notify_all()

    def wait_for(self, pred, timeout):
        end = time.time() + timeout
        with self.cond:
            while True:
                found = [r for r in self.items if pred(r)]
                if found:
                    return found[0]
                left = end - time.time()
                if left <= 0:
                    return None
                self.cond.wait(left)


class DevTools:
    """Chromium's DevTools protocol over the pipe of --remote-debugging-pipe (file descriptors 3
    and 4 of the browser, JSON messages ended by a NUL): the commands the test needs, answered in
    order; events are read and dropped so the pipe never fills."""

    def __init__(self):
        self.to_browser_r, self.to_browser_w = os.pipe()
        self.from_browser_r, self.from_browser_w = os.pipe()
        self.answers = {}
        self.cond = threading.Condition()
        self.next_id = 0

    def child_fds(self):
        # In the browser's process, before it starts: the pipe's ends become its fds 3 and 4.
        os.dup2(self.to_browser_r, 3)
        os.dup2(self.from_browser_w, 4)

    def started(self):
        os.close(self.to_browser_r)
        os.close(self.from_browser_w)
        self.out = os.fdopen(self.to_browser_w, "wb", buffering=0)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buf = b""
        with os.fdopen(self.from_browser_r, "rb", buffering=0) as inp:
            while True:
                chunk = inp.read(65536)
                if not chunk:
                    break
                buf += chunk
                while b"\0" in buf:
                    msg, buf = buf.split(b"\0", 1)
                    d = json.loads(msg)
                    if "id" in d:
                        with self.cond:
                            self.answers[d["id"]] = d
                            self.cond.notify_all()
        with self.cond:
            self.answers[None] = {"error": {"message": "the browser closed its pipe"}}
            self.cond.notify_all()

    def call(self, method, params=None, session=None, timeout=30):
        with self.cond:
            self.next_id += 1
            n = self.next_id
        msg = {"id": n, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        self.out.write(json.dumps(msg).encode() + b"\0")
        end = time.time() + timeout
        with self.cond:
            while n not in self.answers and None not in self.answers and time.time() < end:
                self.cond.wait(end - time.time())
            d = self.answers.pop(n, None) or self.answers.get(None) or {"error": {"message": "no answer"}}
        if "error" in d:
            raise RuntimeError("%s: %s" % (method, d["error"].get("message")))
        return d.get("result", {})


def png_size(png):
    """(width, height) of a PNG's header, or None when it is not a PNG."""
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        return None
    return int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")


def make_handler(site, reports, driver):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **kw):
            super().__init__(*a, directory=site, **kw)

        def log_message(self, *a):
            pass

        def end_headers(self):
            self.send_header("Cache-Control", "no-store")
            super().end_headers()

        def do_GET(self):
            path = self.path.split("?")[0]
            if path == "/__test/go":
                # The driver waits at a hold (a screenshot of the page) until the test lets it go.
                query = dict(q.split("=", 1) for q in self.path.split("?", 1)[-1].split("&") if "=" in q)
                body = b"go" if (query.get("phase"), query.get("step")) in reports.released else b"wait"
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            if path in ("/", "/index.html"):
                # The page as shipped, with the test's player right after the page's own script.
                with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
                    page = f.read()
                tag = '<script src="page.js"></script>'
                if tag not in page:
                    self.send_error(500, "index.html has no page.js script")
                    return
                page = page.replace(tag, tag + "\n<script>\n" + driver + "\n</script>")
                body = page.encode("utf-8")
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

        def do_POST(self):
            if self.path != "/__test/report":
                self.send_error(404)
                return
            n = int(self.headers.get("Content-Length", "0"))
            try:
                reports.add(json.loads(self.rfile.read(n)))
            except ValueError as e:
                reports.add({"step": "failed", "phase": "?", "why": "unreadable report: %s" % e})
            self.send_response(204)
            self.end_headers()

    Handler.extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map)
    Handler.extensions_map[".wasm"] = "application/wasm"
    Handler.extensions_map[".js"] = "text/javascript"
    return Handler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--screenshot", help="where to write the page showing the win screen (PNG)")
    ap.add_argument("--notice-shot", help="where to write the page telling that it keeps no saves (PNG)")
    ap.add_argument("--figures", help="where to write the figures (sizes, cold start) as JSON")
    ap.add_argument("--timeout", type=float, default=120)
    args = ap.parse_args()

    site = os.path.abspath(args.site)
    for name in ("index.html", "page.js", "tollkeep.js", "tollkeep.wasm", "tollkeep.data"):
        if not os.path.isfile(os.path.join(site, name)):
            print("browser: %s is missing from %s (build it with scripts/web)" % (name, site), file=sys.stderr)
            return 2
    browser = chromium()
    if not browser:
        print("browser: no Chromium here (apt-get install chromium)", file=sys.stderr)
        return 2
    with open(os.path.join(HERE, "driver.js"), encoding="utf-8") as f:
        driver = f.read()

    reports = Reports()
    server = Server(("127.0.0.1", 0), make_handler(site, reports, driver))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/?phase=play" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="tollkeep-browser-")
    cmd = [browser, "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
           "--disable-extensions", "--disable-background-networking", "--disable-sync",
           "--user-data-dir=" + profile, "--window-size=%d,%d" % VIEWPORT, "--touch-events=enabled",
           "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
           "--remote-debugging-pipe", "about:blank"]
    log = open(os.path.join(profile, "chromium.log"), "w")
    tools = DevTools()
    proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, preexec_fn=tools.child_fds,
                            pass_fds=(3, 4, tools.to_browser_r, tools.from_browser_w))
    tools.started()
    # A phone's screen: its viewport, a mobile page (the viewport meta tag holds) and touch.
    try:
        page = next(t for t in tools.call("Target.getTargets")["targetInfos"] if t["type"] == "page")
        session = tools.call("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True})["sessionId"]
        tools.call("Emulation.setDeviceMetricsOverride", {"width": VIEWPORT[0], "height": VIEWPORT[1],
                                                          "deviceScaleFactor": PIXEL_RATIO, "mobile": True}, session)
        tools.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5}, session)
        tools.call("Page.navigate", {"url": url}, session)
    except (RuntimeError, StopIteration) as e:
        print("browser: Chromium's DevTools did not answer: %s" % e, file=sys.stderr)
        proc.kill()
        return 2

    def finger_down(x, y, phase="play", mouse=False):
        """A finger (or the mouse's left button) on the screen at (x, y) CSS pixels: down, a
        moment, up; then the driver goes on."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        button = {"x": x, "y": y, "button": "left", "clickCount": 1}
        try:
            if mouse:
                tools.call("Input.dispatchMouseEvent", dict(button, type="mouseMoved", button="none"), session)
                tools.call("Input.dispatchMouseEvent", dict(button, type="mousePressed"), session)
            else:
                tools.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point}, session)
            time.sleep(0.15)
            if mouse:
                tools.call("Input.dispatchMouseEvent", dict(button, type="mouseReleased"), session)
            else:
                tools.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []}, session)
            time.sleep(0.1)
        except RuntimeError as e:
            print("browser: the %s did not reach the page: %s" % ("mouse" if mouse else "finger", e), file=sys.stderr)
        finally:
            with reports.cond:
                reports.released.add((phase, "finger"))

    def page_shot(phase, name):
        """The page as the browser shows it, then the driver goes on."""
        try:
            # At one device pixel to a CSS pixel: small enough to keep.
            clip = {"x": 0, "y": 0, "width": VIEWPORT[0], "height": VIEWPORT[1], "scale": 1.0 / PIXEL_RATIO}
            return base64.b64decode(tools.call("Page.captureScreenshot", {"format": "png", "clip": clip}, session)["data"])
        except RuntimeError as e:
            print("browser: no screenshot of the page: %s" % e, file=sys.stderr)
            return b""
        finally:
            with reports.cond:
                reports.released.add((phase, name))

    passed, failed = [], []

    def check(name, ok, detail=""):
        (passed if ok else failed).append(name)
        print("browser: %s %s%s" % ("ok  " if ok else "FAIL", name, (": " + detail) if detail and not ok else ""))
        return ok

    def step(phase, name):
        r = reports.wait_for(lambda r: r.get("phase") == phase and r.get("step") in (name, "failed"), args.timeout)
        if r is None:
            check("%s: %s" % (phase, name), False, "no report within %.0f s" % args.timeout)
            return None
        if r.get("step") == "failed":
            check("%s: %s" % (phase, name), False, r.get("why", "") + "\n  " + "\n  ".join(r.get("log", [])))
            return None
        return r

    figures = {}
    try:
        # 1. A fresh profile plays Block level 1.
        ready = step("play", "ready")
        if ready:
            figures["coldStartMs"] = ready["startMs"]
            figures["viewport"] = ready["viewport"]
            check("play: the page opens at a phone's viewport", ready["viewport"] == list(VIEWPORT),
                  "viewport %s" % ready["viewport"])
            # As many pixels as the screen has, up to the game's reference height of 1920.
            scale = min(PIXEL_RATIO, 1920 / VIEWPORT[1])
            drawn = [round(VIEWPORT[0] * scale), round(VIEWPORT[1] * scale)]
            check("play: the game draws at the screen's pixels", ready["canvas"] == drawn,
                  "canvas %s, expected %s" % (ready["canvas"], drawn))
            check("play: the browser keeps the saves", ready["saves"]["durable"] and ready["saves"]["journal"],
                  json.dumps(ready["saves"]))
        home = ready and step("play", "home")
        if home:
            figures["homeMs"] = home["homeMs"]
        level = home and step("play", "level")
        finger = level and step("play", "finger")
        if finger:
            finger_down(*finger["at"])
        win = finger and step("play", "win")
        if win:
            check("play: the finger pulled the pin and the level was won", win["status"] == 0, win["err"])
            figures["levelScriptMs"] = level["ms"]
            figures["winScriptMs"] = win["ms"]
        shot = win and step("play", "screenshot")
        if shot:
            frame = png_size(base64.b64decode(shot["png"]))
            check("play: the game's screenshot of its win screen is the canvas", frame == tuple(shot["canvas"]),
                  "%s, canvas %s" % (frame, shot["canvas"]))
            png = page_shot("play", "screenshot")
            check("play: a screenshot of the page at the phone's viewport", png_size(png) == VIEWPORT,
                  "%s" % (png_size(png),))
            if args.screenshot and png:
                os.makedirs(os.path.dirname(os.path.abspath(args.screenshot)), exist_ok=True)
                with open(args.screenshot, "wb") as f:
                    f.write(png)
        leaving = shot and step("play", "reloading")
        if leaving:
            check("play: the win's writes are kept while no copy of them has landed",
                  leaving["saves"]["kept"] > 0 and leaving["held"] > 0, json.dumps(leaving))

        # 2. After the reload, nothing acknowledged is lost.
        again = leaving and step("reload", "saved")
        if again:
            check("reload: the progress is still there", again["status"] == 0, again["err"])
        back = again and step("reload", "back")
        if back:
            check("reload: the browser's back asks whether to quit", back["status"] == 0, back["err"] + back["out"])
        settled = back and step("reload", "settled")
        if settled:
            check("reload: the game wrote the kept writes again", any("written again" in l for l in settled["log"]),
                  "\n  ".join(settled["log"]))
            check("reload: the kept writes reached IndexedDB", settled["saves"]["copies"] > 0 and
                  settled["saves"]["kept"] == 0, json.dumps(settled["saves"]))

        # 3. A damaged list of kept writes costs nothing that IndexedDB holds.
        hurt = settled and step("damaged", "ready")
        if hurt:
            check("damaged: the damaged list is set aside and said so", hurt["setAside"] is not None and
                  hurt["saves"]["journal"] and hurt["saves"]["kept"] == 0 and any("damaged" in l for l in hurt["log"]),
                  json.dumps(hurt))
        saved = hurt and step("damaged", "saved")
        if saved:
            check("damaged: the progress is still there", saved["status"] == 0, saved["err"])
        kept = saved and step("damaged", "kept")
        if kept:
            entries = [e.get("w") for e in (kept["kept"] or {}).get("kept", [])]
            check("damaged: a new write is kept again", {"k": "WebCheck", "i": 7} in entries, json.dumps(kept))

        # 4. A browser without storage: a clear message, and the game plays on.
        ran = kept
        for phase, how in (("nostorage", "IndexedDB and local storage refused"),
                           ("idberror", "every IndexedDB database fails to open")):
            bare = ran and step(phase, "ready")
            if bare:
                check("%s: the page says that nothing is kept (%s)" % (phase, how),
                      "keeps no saves" in bare.get("notice", ""), "notice: %r" % bare.get("notice"))
                check("%s: the store is not durable" % phase, not bare["saves"]["durable"], json.dumps(bare["saves"]))
                png = page_shot(phase, "ready")
                if args.notice_shot and phase == "nostorage" and png:
                    with open(args.notice_shot, "wb") as f:
                        f.write(png)
            pin = bare and step(phase, "finger")
            if pin:
                finger_down(*pin["at"], phase=phase, mouse=pin["mouse"])
            plays = pin and step(phase, "plays on")
            if plays:
                check("%s: a fresh game plays a level all the same (its pin pulled with %s)" %
                      (phase, "the mouse" if pin["mouse"] else "a finger"), plays["status"] == 0, plays["err"])
            ran = plays and step(phase, "done")
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
        server.shutdown()
        log.close()
        if failed:
            with open(os.path.join(profile, "chromium.log"), errors="replace") as f:
                tail = "".join(l for l in f if "dbus" not in l)[-3000:]
            print("browser: chromium's log ends:\n" + tail, file=sys.stderr)
        shutil.rmtree(profile, ignore_errors=True)

    if args.figures:
        for name in ("tollkeep.wasm", "tollkeep.data", "tollkeep.js"):
            figures[name] = os.path.getsize(os.path.join(site, name))
        os.makedirs(os.path.dirname(os.path.abspath(args.figures)), exist_ok=True)
        with open(args.figures, "w") as f:
            json.dump(figures, f, indent=2)
    print("browser: %d passed, %d failed" % (len(passed), len(failed)))
    return 0 if not failed else 1


if __name__ == "__main__":
    sys.exit(main())
