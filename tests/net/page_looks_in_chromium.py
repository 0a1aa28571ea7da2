#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The phones' page's looks in a real headless Chromium, 360 by 740 CSS
pixels, in the light scheme, the dark one (prefers-color-scheme: dark),
high contrast (prefers-contrast: more) and forced colours (forced-colors:
active), each emulated through the browser's own media emulation. The page,
served with the desktop's policy, is told a table by the test's socket.

In every scheme:
- no visible text is smaller than 16 CSS pixels, and each reads at 4.5:1 or
  more against what lies under it (a disk's number against the disk);
- the disks at rest are round (SVG ellipses with equal radii, as wide as
  high on the screen), in the table's five colours, and a disk's text holds
  no glyph for a face: the faces are drawn, frowning on the red disks;
- exactly the disks that may be flipped carry the ring, in white and black;
- the seats' columns show each hand's points and the total, the seat whose
  turn it is is marked, and the running totals have one line a seat that
  played, ending at its total;
- the page reports no breach of its policy, which is the desktop's own.
A screenshot of each goes to OUT_FOLDER, to be looked at.
Usage: page_looks_in_chromium.py PAGE_FOLDER WORDS_JS PAGESERVER_CPP OUT_FOLDER
"""

import base64
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_in_chromium import FAKE_SOCKET, POLICY, TOKEN, find, serve, wait_for  # noqa: E402
from phones_in_chromium import new_phone  # noqa: E402

SCHEMES = {
    "light": [],
    "dark": [{"name": "prefers-color-scheme", "value": "dark"}],
    "contrast": [{"name": "prefers-contrast", "value": "more"}],
    "forced": [{"name": "forced-colors", "value": "active"}],
}

# The table's colours of the five states.
FILLS = {"undealt": "rgb(128, 128, 0)", "dealt": "rgb(0, 128, 0)", "eligible": "rgb(255, 255, 0)",
         "ineligible": "rgb(128, 128, 128)", "missed": "rgb(255, 0, 0)"}

# A policy breach is kept where the test can read it.
LISTEN = """
window.policyBreaches = [];
document.addEventListener("securitypolicyviolation",
  (e) => window.policyBreaches.push(e.violatedDirective + " " + e.blockedURI));
"""


def fail(why):
    sys.exit("page looks in Chromium: " + why)


def desktop_policy(source):
    """The policy src/net/pageserver.cpp serves, with the test's socket."""
    with open(source, encoding="utf-8") as f:
        text = f.read()
    start = text.index('"default-src')
    end = text.index("frame-ancestors 'none'\"", start) + len("frame-ancestors 'none'\"")
    pieces = re.findall(r'"((?:[^"\\]|\\.)*)"|\bsocketOrigin\b', text[start:end])
    joined = "".join(p if p else "" for p in pieces)
    # The origin of the socket between "connect-src " and "; base-uri".
    return joined.replace("connect-src ;", "connect-src ws://127.0.0.1:1;")


def table():
    def disk(state, number=None, face=False, mood="smiling"):
        d = {"state": state, "revealed": number is not None, "mood": mood, "face": face,
             "shown": True, "shape": "circle", "width": 129, "height": 114}
        if number is not None:
            d["number"] = number
        return d

    disks = [disk("ineligible", 2), disk("eligible"), disk("eligible"), disk("missed", 5, True, "frowning"),
             disk("dealt", 4)]
    seat = {"name": "", "named": False, "shown": True, "scores": [], "total": 0, "held": False}
    seats = [dict(seat) for _ in range(6)]
    seats[0].update(scores=[0, 6, 2, 9], total=17)
    seats[1].update(name="Ann", named=True, scores=[3, 0, 12, 1], total=16, held=True)
    seats[2].update(name="Bob", named=True, scores=[8, 4, 0, 0], total=12)
    seats[3].update(name="Marguerite", named=True, scores=[1, 10, 5, 7], total=23)
    for hidden in (4, 5):
        seats[hidden].update(shown=False, total=None)
    odds = [{"position": 2, "penaltyTenths": 24, "cleanPercent": 40},
            {"position": 3, "penaltyTenths": 105, "cleanPercent": 100}]
    return [
        {"type": "welcome", "version": None, "disks": disks, "seats": seats,
         "status": {"kind": "turn", "seat": 1}, "computerPlays": True, "firstFlip": False,
         "odds": odds},
        {"type": "seated", "seat": 1, "key": "k"},
        {"type": "play", "mayFlip": True, "flippable": [2, 3]},
    ]


def box(may_confirm):
    return {"type": "message",
            "message": {"subject": "handOver", "seat": 2, "points": 7, "mayConfirm": may_confirm}}


# Then a watcher's page with the end of a hand's box open, first with its
# OK, then waiting for the phone it concerns; and what must be read there.
AFTERWARDS = [
    ([{"type": "released"}, {"type": "play", "mayFlip": False, "flippable": []}, box(True)],
     ("Take the seat of", "your hand is over", "OK", "You are watching")),
    ([box(False)], ("your hand is over", "Waiting for the player it concerns.")),
]


# What the page shows, measured: every visible text with its size and
# contrast, the disks, the seats and the running totals.
MEASURE = r"""
const parse = (c) => { const m = c.match(/[\d.]+/g); return m ? m.map(Number) : [0, 0, 0, 0]; };
const alpha = (c) => { const v = parse(c); return v.length > 3 ? v[3] : 1; };
const lum = (c) => { const v = parse(c).slice(0, 3).map((x) => x / 255)
  .map((x) => x <= 0.04045 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4));
  return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]; };
// A text's colour with its alpha, laid over its ground.
const over = (c, g) => { const v = parse(c), w = parse(g), a = alpha(c);
  return "rgb(" + [0, 1, 2].map((i) => a * v[i] + (1 - a) * w[i]).join(",") + ")"; };
const ratio = (a, b) => { const x = lum(over(a, b)) + 0.05, y = lum(b) + 0.05; return Math.max(x, y) / Math.min(x, y); };
function ground(element) {
  // A disk's number lies on its disk.
  const room = element.closest(".disk-room");
  if (room) return getComputedStyle(room.querySelector(".disk-fill")).fill;
  for (let e = element; e; e = e.parentElement) {
    const b = getComputedStyle(e).backgroundColor;
    if (alpha(b) > 0.5) return b;
  }
  return getComputedStyle(document.documentElement).backgroundColor;
}
const texts = [];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  if (!node.textContent.trim()) continue;
  const element = node.parentElement;
  const range = document.createRange();
  range.selectNodeContents(node);
  const boxes = Array.from(range.getClientRects()).filter((r) => r.width > 1 && r.height > 1);
  const style = getComputedStyle(element);
  if (!boxes.length || style.visibility !== "visible" || element.closest(".spoken")) continue;
  texts.push({ text: node.textContent.trim().slice(0, 40), size: parseFloat(style.fontSize),
               contrast: ratio(style.color, ground(element)), colour: style.color,
               ground: ground(element) });
}
const disks = Array.from(document.querySelectorAll(".slot")).map((slot) => {
  const fill = slot.querySelector(".disk-fill");
  const box = fill.getBoundingClientRect();
  const ring = slot.querySelector(".disk-ring");
  const face = slot.querySelector(".face-art");
  return { rx: Number(fill.getAttribute("rx")), ry: Number(fill.getAttribute("ry")),
           width: box.width, height: box.height, fill: getComputedStyle(fill).fill,
           state: slot.dataset.state,
           ring: ring.getBoundingClientRect().width > 0 &&
                 Array.from(ring.children).every((e) => getComputedStyle(e).visibility === "visible"),
           ringColours: Array.from(ring.children).map((e) => getComputedStyle(e).stroke),
           face: face.getBoundingClientRect().width > 0 ? face.dataset.mood : "",
           faceColour: getComputedStyle(face.querySelector(".face-lines")).stroke,
           text: slot.textContent };
});
const seats = Array.from(document.querySelectorAll(".seat")).map((item) => ({
  id: item.id, turn: item.classList.contains("turn"),
  turnMark: getComputedStyle(item.querySelector(".turn-mark")).display !== "none",
  column: Array.from(item.querySelectorAll(".score-column li")).map((li) => Number(li.textContent)),
  total: item.querySelector(".seat-total").dataset.total }));
const lines = Array.from(document.querySelectorAll("#totals-chart .chart-line")).map((line) => {
  const points = line.getAttribute("points").trim().split(/\s+/).map((p) => p.split(",").map(Number));
  return { seat: Number(line.getAttribute("class").match(/line-(\d)/)[1]), points: points.length,
           stroke: getComputedStyle(line).stroke, dashes: getComputedStyle(line).strokeDasharray };
});
const legend = Array.from(document.querySelectorAll("#totals-legend li")).map((li) => li.textContent);
return { texts, disks, seats, lines, legend, breaches: window.policyBreaches,
         width: document.documentElement.scrollWidth,
         ground: getComputedStyle(document.body).backgroundColor,
         forced: matchMedia("(forced-colors: active)").matches,
         dark: matchMedia("(prefers-color-scheme: dark)").matches,
         more: matchMedia("(prefers-contrast: more)").matches };
"""


def main():
    if len(sys.argv) != 5:
        fail("usage: page_looks_in_chromium.py PAGE_FOLDER WORDS_JS PAGESERVER_CPP OUT_FOLDER")
    folder, words, server_source, out = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3], sys.argv[4]
    if desktop_policy(server_source) != POLICY:
        fail(f"the page is tried under {POLICY!r}, but the desktop serves {desktop_policy(server_source)!r}")
    os.makedirs(out, exist_ok=True)
    chromedriver = find("chromedriver")
    chromium = find("chromium", "chromium-browser")
    with open(os.path.join(folder, "page.js"), encoding="utf-8") as f:
        version = int(re.search(r"PROTOCOL_VERSION = (\d+)", f.read()).group(1))
    server = serve(folder, words)
    address = f"http://127.0.0.1:{server.server_address[1]}/{TOKEN}/"
    home = tempfile.mkdtemp(prefix="tovlets-looks-")
    driver = None
    problems = []
    try:
        driver = new_phone(chromedriver, chromium, os.path.join(home, "profile"))
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FAKE_SOCKET + LISTEN})
        for scheme, features in SCHEMES.items():
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": features})
            driver.get(address)
            wait_for(lambda: driver.execute_script(
                "return !!window.testSocket && window.testSocket.readyState === 1"), "the page's socket")
            for message in table():
                if message["type"] == "welcome":
                    message["version"] = version
                driver.execute_script("window.testSocket.deliver(arguments[0])", message)
            shown = driver.execute_script(MEASURE)
            shot = driver.execute_cdp_cmd("Page.captureScreenshot",
                                          {"format": "png", "captureBeyondViewport": True})
            with open(os.path.join(out, f"phone-{scheme}.png"), "wb") as f:
                f.write(base64.b64decode(shot["data"]))
            problems += [f"{scheme}: {p}" for p in judge(scheme, shown)]
            for phase, (messages, wanted) in enumerate(AFTERWARDS, 1):
                for message in messages:
                    driver.execute_script("window.testSocket.deliver(arguments[0])", message)
                shown = driver.execute_script(MEASURE)
                shot = driver.execute_cdp_cmd("Page.captureScreenshot",
                                              {"format": "png", "captureBeyondViewport": True})
                with open(os.path.join(out, f"phone-{scheme}-box{phase}.png"), "wb") as f:
                    f.write(base64.b64decode(shot["data"]))
                seen = " ".join(t["text"] for t in shown["texts"])
                for words in wanted:
                    if words not in seen:
                        problems.append(f"{scheme}: {words!r} is not seen: {seen!r}")
                problems += [f"{scheme}, watching: {p}" for p in judge_texts(shown)]
    finally:
        if driver is not None:
            try:
                driver.quit()
            except Exception:  # noqa: BLE001 - a browser already gone
                pass
        server.shutdown()
        shutil.rmtree(home, ignore_errors=True)
    if problems:
        fail("\n  ".join(["the page's looks:"] + problems))
    print(f"page looks in Chromium: {', '.join(SCHEMES)}: texts of 16 pixels or more at 4.5:1, "
          f"round disks in the table's colours, rings, drawn faces, columns, totals; shots in {out}")


def judge_texts(shown):
    problems = []
    if len(shown["texts"]) < 20:
        problems.append(f"only {len(shown['texts'])} texts seen: {shown['texts']}")
    for t in shown["texts"]:
        if t["size"] < 16:
            problems.append(f"{t['text']!r} is {t['size']} pixels")
        if t["contrast"] < 4.5:
            problems.append(f"{t['text']!r} reads at {t['contrast']:.2f}:1 ({t['colour']} on {t['ground']})")
    return problems


def judge(scheme, shown):
    problems = []
    wanted = {"light": (False, False, False), "dark": (True, False, False),
              "contrast": (False, True, False), "forced": (False, False, True)}[scheme]
    if (shown["dark"], shown["more"], shown["forced"]) != wanted:
        problems.append(f"the emulated media did not take: {shown['dark'], shown['more'], shown['forced']}")
    if shown["width"] > 360:
        problems.append(f"the page is {shown['width']} pixels wide, wider than the phone")
    if shown["breaches"]:
        problems.append(f"the page breaches its policy: {shown['breaches']}")
    problems += judge_texts(shown)
    # Light and dark keep the table's outline and faces; high contrast and
    # forced colours choose black or white after the disk.
    for position, d in enumerate(shown["disks"], 1):
        if abs(d["rx"] - d["ry"]) > 1e-6 or d["rx"] <= 0 or abs(d["width"] - d["height"]) > 1:
            problems.append(f"disk {position} is not round: {d}")
        if d["fill"] != FILLS[d["state"]]:
            problems.append(f"disk {position} ({d['state']}) is {d['fill']}, not {FILLS[d['state']]}")
        if d["ring"] != (position in (2, 3)):
            problems.append(f"disk {position}: ring {'shown' if d['ring'] else 'missing'}")
        if d["ring"] and d["ringColours"] != ["rgb(255, 255, 255)", "rgb(0, 0, 0)"]:
            problems.append(f"disk {position}'s ring is {d['ringColours']}")
        if re.search("[\u2639\u263a\u263b\U0001F600-\U0001F64F]", d["text"]):
            problems.append(f"disk {position} shows its face as a glyph: {d['text']!r}")
    if shown["disks"][3]["face"] != "frowning":
        problems.append(f"the red disk of the penalty shows no frowning face: {shown['disks'][3]}")
    faces = {"light": "rgb(128, 0, 128)", "dark": "rgb(128, 0, 128)",
             "contrast": "rgb(0, 0, 0)", "forced": "rgb(0, 0, 0)"}[scheme]
    if shown["disks"][3]["faceColour"] != faces:
        problems.append(f"the face on red is {shown['disks'][3]['faceColour']}, not {faces}")
    seats = {s["id"]: s for s in shown["seats"]}
    columns = {"seat-0": [0, 6, 2, 9], "seat-1": [3, 0, 12, 1], "seat-2": [8, 4, 0, 0],
               "seat-3": [1, 10, 5, 7]}
    if sorted(seats) != sorted(columns):
        problems.append(f"seats shown: {sorted(seats)}")
    for seat, column in columns.items():
        s = seats.get(seat)
        if s and (s["column"] != column or s["total"] != str(sum(column))):
            problems.append(f"{seat}'s column reads {s['column']} {s['total']}")
        if s and (s["turn"], s["turnMark"]) != ((True, True) if seat == "seat-1" else (False, False)):
            problems.append(f"{seat}: turn marked {s['turn']}, pointer {s['turnMark']}")
    lines = {line["seat"]: line for line in shown["lines"]}
    if sorted(lines) != [0, 1, 2, 3] or any(line["points"] != 5 for line in lines.values()):
        problems.append(f"the running totals' lines: {shown['lines']}")
    if not shown["forced"] and len({line["stroke"] for line in lines.values()}) != len(lines):
        problems.append(f"two seats' lines share a colour: {shown['lines']}")
    if len({line["dashes"] for line in lines.values()}) != len(lines):
        problems.append(f"two seats' lines share their dashes: {shown['lines']}")
    if shown["legend"] != ["Computer17", "Ann16", "Bob12", "Marguerite23"]:
        problems.append(f"the legend reads {shown['legend']}")
    return problems


if __name__ == "__main__":
    main()
