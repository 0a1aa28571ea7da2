#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The phones' page's words in a real headless Chromium: the page, served
with the desktop's policy, is told a table by a socket of the test's own
(put in place of the page's WebSocket before its scripts run), and what it
shows is read back.

- Each hand-over box takes the plural form the desktop's translation has
  for its points: the French page says "0 point" for a clean hand, as the
  French desktop does; the German "0 Punkte".
- A name with a right-to-left override (U+202E, never closed) or with
  Hebrew letters stays inside an isolate of its own: the sentence around it
  keeps its words in their order on screen.
- The odds are written in the page's language's numbers ("2,4"), with the
  desktop legend's words for them under the row of figures.
- What the desktop tells is shown at once, and nothing that is no longer
  true stays: a seat renamed in its turn renames the status line; the game
  over names who buys the beer (the buyer's own phone says "You"); a phone
  whose player was removed at the desktop says its seat was freed and goes
  back to the seats; a table that closed shows no disks and no seats.
- The seat's key is kept in local storage under the invitation's token,
  forgotten once the seat is freed; a key older than a day, of an
  invitation gone, is forgotten when a page loads.
- Woken (Chromium's resume after a freeze) with a socket that answers no
  ping, the page opens a new socket at once and rejoins with its key first.
- With no desktop behind the address any more, it says "Reconnecting...",
  gives up after six attempts, shows no table and asks for the new code;
  woken again, it tries once more, and comes back when the desktop does.
Usage: page_in_chromium.py PAGE_FOLDER WORDS_JS
"""

import http.server
import json
import os
import re
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import phones_in_chromium  # noqa: E402
from phones_in_chromium import new_phone  # noqa: E402

TOKEN = "t0k3n"
# The desktop's policy (src/net/pageserver.cpp), with a socket nobody listens on.
POLICY = ("default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
          "connect-src ws://127.0.0.1:1; base-uri 'none'; form-action 'none'; "
          "frame-ancestors 'none'")

# The page's WebSocket, replaced: it opens at once, keeps what the page sends
# and hands the page what the test delivers.
FAKE_SOCKET = """
class TestSocket extends EventTarget {
  constructor(url) {
    super();
    this.url = url;
    this.readyState = 0;
    this.sent = [];
    window.testSocket = this;
    window.socketsMade = (window.socketsMade || 0) + 1;
    // No desktop behind the address any more: the socket closes unopened.
    if (window.refuseSockets)
      setTimeout(() => { this.readyState = 3; this.dispatchEvent(new CloseEvent("close")); }, 0);
    else
      setTimeout(() => { this.readyState = 1; this.dispatchEvent(new Event("open")); }, 0);
  }
  send(data) {
    this.sent.push(data);
    // A live desktop answers a ping; a socket that slept answers nothing.
    if (!window.deafSockets && JSON.parse(data).type === "ping")
      setTimeout(() => this.deliver({ type: "pong" }), 0);
  }
  close() { this.readyState = 3; this.dispatchEvent(new CloseEvent("close")); }
  deliver(message) {
    this.dispatchEvent(new MessageEvent("message", { data: JSON.stringify(message) }));
  }
}
TestSocket.CONNECTING = 0; TestSocket.OPEN = 1; TestSocket.CLOSING = 2; TestSocket.CLOSED = 3;
window.WebSocket = TestSocket;
"""

OVERRIDDEN = "\u202eAnn"          # shown "nnA", and without an isolate the words after it too
HEBREW = "\u05e9\u05e8\u05d4"     # Sarah


def fail(why):
    sys.exit("page in Chromium: " + why)


def find(name, *more):
    try:
        return phones_in_chromium.find(name, *more)
    except SystemExit as missing:
        fail(str(missing).split(": ", 1)[-1])


def wait_for(done, what, seconds=15):
    deadline = time.time() + seconds
    while not done():
        if time.time() > deadline:
            fail(f"waited in vain for {what}")
        time.sleep(0.1)


def serve(folder, words):
    files = {"": ("index.html", "text/html"), "page.css": ("page.css", "text/css"),
             "page.js": ("page.js", "text/javascript"), "words.js": (words, "text/javascript")}

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            name = self.path.removeprefix(f"/{TOKEN}/")
            if name not in files or not self.path.startswith(f"/{TOKEN}/"):
                self.send_error(404)
                return
            path, kind = files[name]
            with open(os.path.join(folder, path), "rb") as f:
                body = f.read()
            if name == "":
                body = body.replace(b"__SOCKET_PORT__", b"1")
            self.send_response(200)
            self.send_header("Content-Type", kind + "; charset=utf-8")
            self.send_header("Content-Security-Policy", POLICY)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *arguments):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def welcome(version):
    disk = {"state": "dealt", "revealed": False, "mood": "smiling", "face": False,
            "shown": True, "shape": "circle", "width": 129, "height": 114}
    seat = {"name": "", "named": False, "shown": True, "scores": [], "total": 0, "held": False}
    seats = [dict(seat) for _ in range(6)]
    seats[1].update(name=OVERRIDDEN, named=True, scores=[3, 0], total=3)
    seats[2].update(name=HEBREW, named=True)
    return {"type": "welcome", "version": version, "disks": [dict(disk) for _ in range(5)],
            "seats": seats, "status": {"kind": "turn", "seat": 1}, "computerPlays": True,
            "firstFlip": True, "odds": [{"position": 1, "penaltyTenths": 24, "cleanPercent": 40}]}


# Whether the words after a name stay after it on screen, and those before it
# before it: on the name's line, the text just before it ends left of it, and
# the text just after it begins right of it.
IN_ORDER = """
const element = arguments[0];
const rects = (node) => { const r = document.createRange(); r.selectNodeContents(node);
                          return Array.from(r.getClientRects()).filter((b) => b.width > 0); };
const name = element.getBoundingClientRect();
const before = element.previousSibling ? rects(element.previousSibling).pop() : null;
const after = element.nextSibling ? rects(element.nextSibling)[0] : null;
return (!before || before.right <= name.left + 1) && (!after || after.left >= name.right - 1);
"""


class Phone:
    def __init__(self, driver, address, version):
        self.driver = driver
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FAKE_SOCKET})
        driver.get(address)
        wait_for(lambda: self.run("return !!window.testSocket && window.testSocket.readyState === 1"),
                 "the page to open its socket")
        self.deliver(welcome(version))

    def run(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def deliver(self, message):
        self.run("window.testSocket.deliver(arguments[0])", message)

    def text(self, selector):
        return self.run("const e = document.querySelector(arguments[0]); return e ? e.textContent : null",
                        selector)

    def names_in(self, selector):
        """The isolates in the element, and whether each keeps its words in order."""
        elements = self.driver.execute_script(
            "return Array.from(document.querySelectorAll(arguments[0] + ' bdi'))", selector)
        return [(e.text if e.text else self.run("return arguments[0].textContent", e),
                 self.run(IN_ORDER, e)) for e in elements]


def follows_the_desktop(fr):
    """The French page shows what it is told at once."""
    problems = []
    fr.deliver({"type": "messageClosed"})
    # Renamed in the middle of the seat's turn: the status line follows.
    state = welcome(0)["seats"][1]
    state.update(name="Zoé")
    fr.deliver({"type": "seat", "seat": 1, "state": state})
    if fr.text("#status") != "À Zoé de jouer…":
        problems.append(f"renamed, the status line reads {fr.text('#status')!r}")
    if fr.text("#seat-1 .seat-name") != "Zoé":
        problems.append(f"renamed, the seat reads {fr.text('#seat-1 .seat-name')!r}")
    # Who buys the beer: on the buyer's own phone, and on the others by name.
    fr.deliver({"type": "seated", "seat": 1, "key": "k3y"})
    if fr.text("#you") != "Vous tenez la place de Zoé.":
        problems.append(f"seated, the page says {fr.text('#you')!r}")
    for seat, want, isolated in ((1, "Vous payez la bière\u00a0!", []),
                                 (2, f"{HEBREW} paie la bière\u00a0!", [HEBREW]),
                                 (0, "Ordi paie la bière\u00a0!", ["Ordi"])):
        fr.deliver({"type": "message", "message": {"subject": "gameOver", "seat": seat,
                                                   "points": 0, "mayConfirm": True}})
        if fr.text("#box-text") != want:
            problems.append(f"the game over for seat {seat} reads {fr.text('#box-text')!r}, "
                            f"not {want!r}")
        if [n for n, _ in fr.names_in("#box-text")] != isolated:
            problems.append(f"the game over's name is not isolated: {fr.names_in('#box-text')!r}")
    fr.deliver({"type": "messageClosed"})
    # Its player removed at the desktop: told so, back to the seats, the key forgotten.
    fr.deliver({"type": "released", "reason": "unnamed"})
    if fr.text("#connection") != "Votre place a été libérée":
        problems.append(f"freed, the page says {fr.text('#connection')!r}")
    if not fr.text("#you").startswith("Vous regardez"):
        problems.append(f"freed, the page still says {fr.text('#you')!r}")
    if fr.run("return localStorage.getItem('tovlets-seat-" + TOKEN + "')") is not None:
        problems.append("freed, the page kept the seat's key")
    # The table closed: nothing of it stays on the screen.
    fr.deliver({"type": "closing", "why": "stopped"})
    if fr.text("#connection") != "La table a fermé":
        problems.append(f"closed, the page says {fr.text('#connection')!r}")
    gone = fr.run("return [document.getElementById('disks').hidden,"
                  " document.querySelectorAll('#seats li').length,"
                  " document.getElementById('status').hidden,"
                  " document.getElementById('you').textContent]")
    if gone != [True, 0, True, ""]:
        problems.append(f"closed, the page still shows the table: {gone!r}")
    return problems


def keeps_its_key(de, address):
    """The key outlives the page and is forgotten after a day."""
    problems = []
    de.deliver({"type": "seated", "seat": 2, "key": "s1tz"})
    kept = json.loads(de.run("return localStorage.getItem('tovlets-seat-" + TOKEN + "')") or "null")
    if not kept or kept.get("key") != "s1tz" or kept.get("seat") != 2:
        problems.append(f"the seat's key is kept as {kept!r}")
    day = 24 * 60 * 60 * 1000
    de.run("localStorage.setItem('tovlets-seat-gone', JSON.stringify("
           "{seat: 1, key: 'old', at: Date.now() - arguments[0]}));"
           "localStorage.setItem('tovlets-seat-recent', JSON.stringify("
           "{seat: 1, key: 'new', at: Date.now() - arguments[0] / 2}));", day + 60000)
    # The tab closed and opened again at the same address.
    de.driver.get("about:blank")
    de.driver.get(address)
    wait_for(lambda: de.run("return !!window.testSocket && window.testSocket.readyState === 1"
                            " && window.testSocket.sent.length > 0"), "the page to rejoin")
    first = json.loads(de.run("return window.testSocket.sent[0]"))
    if first != {"type": "rejoin", "seat": 2, "key": "s1tz"}:
        problems.append(f"opened again, the page first sent {first!r}")
    left = de.run("return [localStorage.getItem('tovlets-seat-gone'),"
                  " localStorage.getItem('tovlets-seat-recent')]")
    if left[0] is not None or left[1] is None:
        problems.append(f"keys of a day ago and of an hour ago left as {left!r}")
    if de.text("#connection") != "Verbindung wird wiederhergestellt…":
        problems.append(f"rejoining, the page says {de.text('#connection')!r}")
    # The seat was freed while the phone was away: its key opens nothing.
    de.deliver({"type": "refused", "what": "rejoin"})
    if de.text("#connection") != "Dein Platz wurde freigegeben":
        problems.append(f"its rejoin refused, the page says {de.text('#connection')!r}")
    if de.run("return localStorage.getItem('tovlets-seat-" + TOKEN + "')") is not None:
        problems.append("its rejoin refused, the page kept the key")
    return problems


def wakes_to_a_dead_socket(es, version):
    """Resumed with a socket that answers nothing, the page opens a new one."""
    problems = []
    es.deliver({"type": "seated", "seat": 1, "key": "llave"})
    es.run("window.deafSockets = true; window.oldSocket = window.testSocket;"
           " document.dispatchEvent(new Event('resume'));")
    began = time.time()
    wait_for(lambda: es.run("return window.testSocket !== window.oldSocket"
                            " && window.testSocket.sent.length > 0"),
             "the woken page to open a new socket", 5)
    if time.time() - began > 3:
        problems.append(f"the woken page took {time.time() - began:.1f} s to open a new socket")
    first = json.loads(es.run("return window.testSocket.sent[0]"))
    if first != {"type": "rejoin", "seat": 1, "key": "llave"}:
        problems.append(f"woken, the page first sent {first!r}")
    if es.text("#connection") != "Reconectando…":
        problems.append(f"reconnecting, the page says {es.text('#connection')!r}")
    # A socket that answers keeps its place.
    es.run("window.deafSockets = false; window.liveSocket = window.testSocket;")
    es.deliver(welcome(version))
    es.run("document.dispatchEvent(new Event('resume'))")
    time.sleep(2.0)
    if not es.run("return window.testSocket === window.liveSocket"):
        problems.append("woken with a socket that answers, the page opened another")
    return problems


def gives_up_on_a_desktop_gone(de, version):
    """The desktop's program gone: a few tries, then the new code asked for."""
    problems = []
    de.deliver(welcome(version))
    de.run("window.refuseSockets = true; window.socketsMade = 0; window.testSocket.close();")
    if de.text("#connection") != "Verbindung wird wiederhergestellt…":
        problems.append(f"lost, the page says {de.text('#connection')!r}")
    ended = "Der Tisch ist nicht erreichbar. Scanne den neuen Code des Rechners, um wieder mitzuspielen."
    wait_for(lambda: de.text("#connection") == ended, "the page to give up", 40)
    made = de.run("return window.socketsMade")
    if made != 5:  # the first of the six attempts was the socket that closed
        problems.append(f"the page gave up after {made} new sockets, not 5")
    if de.run("return !document.getElementById('disks').hidden"
              " || document.querySelectorAll('#seats li').length > 0"):
        problems.append("given up, the page still shows the table")
    time.sleep(1.5)
    if de.run("return window.socketsMade") != made:
        problems.append("given up, the page keeps trying")
    # Woken, one more try; it gives up again at once.
    de.run("document.dispatchEvent(new Event('resume'))")
    wait_for(lambda: de.run("return window.socketsMade") == made + 1, "one more try on waking", 5)
    time.sleep(0.5)
    if de.text("#connection") != ended or de.run("return window.socketsMade") != made + 1:
        problems.append("woken in vain, the page does not give up again at once")
    # The desktop is back (the phone was merely out of reach): so is the table.
    de.run("window.refuseSockets = false; document.dispatchEvent(new Event('resume'))")
    wait_for(lambda: de.run("return window.testSocket.readyState === 1"), "the page to connect", 5)
    de.deliver(welcome(version))
    if de.text("#connection") != "" or de.run("return document.getElementById('disks').hidden"):
        problems.append("back in reach, the page does not show the table again")
    return problems


def main():
    if len(sys.argv) != 3:
        fail("usage: page_in_chromium.py PAGE_FOLDER WORDS_JS")
    folder, words = sys.argv[1], os.path.abspath(sys.argv[2])
    chromedriver = find("chromedriver")
    chromium = find("chromium", "chromium-browser")
    with open(os.path.join(folder, "page.js"), encoding="utf-8") as f:
        version = int(re.search(r"PROTOCOL_VERSION = (\d+)", f.read()).group(1))
    server = serve(folder, words)
    address = f"http://127.0.0.1:{server.server_address[1]}/{TOKEN}/"
    home = tempfile.mkdtemp(prefix="tovlets-page-")
    drivers = []
    problems = []
    try:
        phones = {}
        for language in ("fr-FR", "de-DE", "es-ES"):
            driver = new_phone(chromedriver, chromium, os.path.join(home, language), language)
            drivers.append(driver)
            phones[language[:2]] = Phone(driver, address, version)

        # The points' plural form, as each desktop's translation has it.
        cases = [
            ("fr", 0, 1, f"{OVERRIDDEN}, ton tour est terminé.\nTu prends 0 point."),
            ("fr", 0, 0, "Mon tour est terminé.\nJe prends 0 point."),
            ("fr", 1, 1, f"{OVERRIDDEN}, ton tour est terminé.\nTu prends 1 point."),
            ("fr", 2, 1, f"{OVERRIDDEN}, ton tour est terminé.\nTu prends 2 points."),
            ("de", 0, 1, f"{OVERRIDDEN}, deine Runde ist vorbei.\nDu bekommst 0 Punkte."),
            ("de", 1, 0, "Meine Runde ist vorbei.\nIch bekomme 1 Punkt."),
            ("es", 0, 2, f"{HEBREW}, se acabó tu turno.\nTe llevas 0 puntos."),
            ("es", 1, 2, f"{HEBREW}, se acabó tu turno.\nTe llevas 1 punto."),
        ]
        for language, points, seat, want in cases:
            phone = phones[language]
            phone.deliver({"type": "message", "message": {"subject": "handOver", "seat": seat,
                                                          "points": points, "mayConfirm": False}})
            shown = phone.text("#box-text")
            if shown != want:
                problems.append(f"{language}, seat {seat}, {points} points: {shown!r}, not {want!r}")
            names = phone.names_in("#box-text")
            if seat != 0 and [n for n, _ in names] != [OVERRIDDEN if seat == 1 else HEBREW]:
                problems.append(f"{language}: the box's name is not in an isolate: {names!r}")
            phone.deliver({"type": "messageClosed"})

        # Every sentence with a name keeps it in an isolate, and its words in order.
        fr = phones["fr"]
        for selector, name in (("#status", OVERRIDDEN), ("#seat-1 .seat-scores", OVERRIDDEN),
                               ("#take-1", OVERRIDDEN), ("#take-2", HEBREW)):
            names = fr.names_in(selector)
            if [n for n, _ in names] != [name]:
                problems.append(f"{selector}: {fr.text(selector)!r} isolates {names!r}")
            elif not names[0][1]:
                problems.append(f"{selector}: the name reorders the words around it")
        if fr.text("#status") != f"À {OVERRIDDEN} de jouer…":
            problems.append(f"the French status line reads {fr.text('#status')!r}")
        fr.deliver({"type": "message", "message": {"subject": "handOver", "seat": 1, "points": 0,
                                                   "mayConfirm": False}})
        if not all(in_order for _, in_order in fr.names_in("#box-text")):
            problems.append("the box's name reorders the words around it")
        # The measure sees a reordering where there is one: the same words
        # around the name in a plain span, which isolates nothing.
        plain = fr.run("""
            const p = document.createElement('p');
            const name = document.createElement('span');
            name.textContent = arguments[0];
            p.append('À ', name, ' de jouer…');
            document.querySelector('main').append(p);
            return name;
        """, OVERRIDDEN)
        if fr.run(IN_ORDER, plain):
            problems.append("the order's measure does not see an override that reorders a sentence")

        # The odds in the page's own numbers.
        for language, penalty, clean in (("fr", "2,4", "40\u00a0%"), ("de", "2,4", "40\u00a0%"),
                                         ("es", "2,4", "40\u00a0%")):
            shown = (phones[language].text("#disk-1 .odds-penalty"),
                     phones[language].text("#disk-1 .odds-clean"))
            if shown != (penalty, clean):
                problems.append(f"{language} odds shown as {shown!r}, not {(penalty, clean)!r}")
        # Under the figures, the words of the desktop's legend.
        # (page_looks_in_chromium measures that they can be read.)
        for language, words in (("fr", ["pénalité attendue", "chance d’un tour sans pénalité"]),
                                ("de", ["erwartete Strafpunkte",
                                        "Chance auf eine Runde ohne Strafpunkte"]),
                                ("es", ["penalización esperada",
                                        "probabilidad de un turno sin penalización"])):
            shown = phones[language].run(
                "return Array.from(document.querySelectorAll('#odds-legend span'),"
                " (e) => e.textContent)")
            if shown != words:
                problems.append(f"{language} odds' words {shown!r}, not {words!r}")

        problems += follows_the_desktop(phones["fr"])
        problems += keeps_its_key(phones["de"], address)
        problems += wakes_to_a_dead_socket(phones["es"], version)
        problems += gives_up_on_a_desktop_gone(phones["de"], version)
    finally:
        for driver in drivers:
            try:
                driver.quit()
            except Exception:  # noqa: BLE001 - a browser already gone
                pass
        server.shutdown()
        shutil.rmtree(home, ignore_errors=True)
    if problems:
        fail("\n  ".join(["the page's words:"] + problems))
    print(f"page in Chromium: {len(cases)} boxes in their plural forms, names isolated, "
          "odds in the page's numbers and words, the desktop followed, the key kept, "
          "a dead socket replaced on waking")


if __name__ == "__main__":
    main()
