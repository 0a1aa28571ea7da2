#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two phones in a real headless Chromium play a whole game against the
offscreen desktop program, by taps alone, on the loopback.

The desktop (phones_desktop) names Ann and Bob, invites, and writes the
invitation's address. Two Chromium windows 360 pixels wide open it, take
Ann's and Bob's seats, flip in their hands and confirm the boxes that
concern them (and the computer's, and the game over); a third, in German,
watches. The desktop shows the odds, so the disks a player may flip show
them too, in each page's language. At the end the table as the desktop has
it, each phone's page and the beer tally must agree, and the watcher must
have followed in German, and each phone must have named who buys the beer
("You buy the beer!" on the buyer's own). Then, each phone's screen follows
the desktop within a second: Ann's page, frozen by Chromium's page
lifecycle for longer than the desktop's silence limit, is back in her seat
a moment after it wakes; Bob, renamed Robert at the desktop, is Robert on
every phone and in the invitation window; his seat freed, his phone says it
was sent away and shows the seats. Then the invitation is closed: the watcher and Bob are
sent away, Ann's phone reloads its page and is back at her seat by its key,
and so is a tab opened anew at her address after hers was closed; a page
opened by a stranger is told nothing. Last the desktop's program ends, and
Ann's phone says the table has closed and shows nothing of it.
Usage: phones_in_chromium.py PHONES_DESKTOP
"""

import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

try:
    from selenium import webdriver
    from selenium.common.exceptions import WebDriverException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
except ImportError:
    sys.exit("phones in Chromium: python3-selenium is not installed (scripts/install-deps.sh check)")

TIMEOUT = 300
# Longer than the desktop's 60 s of silence, after which it has closed the
# frozen page's socket, and than the page's own 45 s: a longer freeze finds
# the same on waking (the seat held for its key, the socket gone).
FREEZE_SECONDS = int(os.environ.get("TOVLETS_E2E_FREEZE_SECONDS", "70"))
# Each phone's screen follows the desktop within this.
FOLLOWS_SECONDS = 1.0


def fail(why):
    sys.exit("phones in Chromium: " + why)


def find(name, *more):
    for candidate in (name,) + more:
        path = shutil.which(candidate)
        if path:
            return path
    fail(f"{name} is not installed (scripts/install-deps.sh check)")


def new_phone(chromedriver, chromium, profile, language="en-US"):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", "--window-size=360,800",
                     "--no-first-run", "--no-default-browser-check",
                     "--disable-background-networking", "--disable-sync",
                     "--disable-extensions", "--disable-component-update",
                     "--proxy-server=direct://", "--proxy-bypass-list=*",
                     f"--lang={language}", f"--user-data-dir={profile}"):
        options.add_argument(argument)
    # A phone's screen: 360 CSS pixels wide, touch events on.
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.add_experimental_option("mobileEmulation", {
        "deviceMetrics": {"width": 360, "height": 740, "pixelRatio": 2.0, "touch": True}})
    return webdriver.Chrome(service=Service(chromedriver), options=options)


def within(seconds, done):
    """Whether done() holds within seconds."""
    deadline = time.time() + seconds
    while not done():
        if time.time() > deadline:
            return False
        time.sleep(0.05)
    return True


def wait_for(done, what, seconds=15):
    deadline = time.time() + seconds
    while not done():
        if time.time() > deadline:
            fail(f"waited in vain for {what}")
        time.sleep(0.1)


def odds_shown(state, pattern, words):
    """Whether a disk shows its odds as pattern says, with words and both
    figures in its name for a screen reader."""
    for d in state["disks"]:
        if (d["penalty"] and re.fullmatch(pattern, d["penalty"]) and d["clean"].endswith("%")
                and words in d["label"] and d["penalty"] in d["label"] and d["clean"] in d["label"]):
            return True
    return False


class Page:
    """One phone: what its page shows, and its taps."""

    def __init__(self, driver, seat):
        self.driver = driver
        self.seat = seat
        self.confirmed = 0
        self.flips = 0
        # The game over's words on this phone, and whether a game over box
        # may be confirmed yet (once every phone has shown it).
        self.beer = None
        self.may_end = lambda: True
        # What the page showed as playable against the table it showed:
        # the desktop tells it, and it must agree with what the page shows.
        self.misplays = []

    def run(self, script):
        return self.driver.execute_script(script)

    def state(self):
        return self.run("""
            const seat = (n) => {
              const item = document.getElementById('seat-' + n);
              if (!item) return null;
              return {name: item.querySelector('.seat-name').textContent,
                      scores: item.querySelector('.seat-scores').textContent,
                      total: item.querySelector('.seat-total').dataset.total,
                      held: !!item.querySelector('.seat-held')};
            };
            const box = document.getElementById('box');
            const ok = document.getElementById('box-ok');
            return {status: document.body.dataset.status, turn: document.body.dataset.turn,
                    subject: box.hidden ? null : box.dataset.subject,
                    tableShown: !document.getElementById('disks').hidden,
                    seatsShown: document.querySelectorAll('#seats li').length,
                    leave: !document.getElementById('leave').hidden,
                    connection: document.getElementById('connection').textContent,
                    statusText: document.getElementById('status').textContent,
                    you: document.getElementById('you').textContent,
                    box: box.hidden ? null : document.getElementById('box-text').textContent,
                    mayConfirm: !box.hidden && !ok.disabled,
                    disks: [1,2,3,4,5].map((p) => {
                      const d = document.getElementById('disk-' + p);
                      return {state: d.dataset.state, number: d.dataset.number,
                              playable: d.classList.contains('playable'),
                              label: d.getAttribute('aria-label'),
                              penalty: d.querySelector('.odds-penalty').textContent,
                              clean: d.querySelector('.odds-clean').textContent};
                    }),
                    seats: [0,1,2].map(seat)};
        """)

    def tap(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def tap_if_there(self, element_id):
        """A tap on what the page showed a moment ago: the table may have
        moved on meanwhile (the other phone confirmed the box, the hand
        ended), as it may under a player's finger."""
        try:
            self.tap(element_id)
            return True
        except WebDriverException:
            return False

    def act(self):
        """Confirms a box that is this phone's to confirm, or flips a disk
        the page shows as playable: the desktop said which."""
        s = self.state()
        playable = [p for p, d in enumerate(s["disks"], 1) if d["playable"]]
        for p in playable:
            d = s["disks"][p - 1]
            if d["number"] or d["state"] not in ("eligible", "dealt"):
                self.misplays.append(f"disk {p} playable as {d['state']} {d['number']!r}")
        if playable and (s["box"] is not None or s["turn"] != str(self.seat)):
            self.misplays.append(f"disks {playable} playable with the status at {s['status']} "
                                 f"{s['turn']} and the box {s['box']!r}")
        if s["box"] is not None:
            if s["subject"] == "gameOver":
                self.beer = s["box"]
                if not self.may_end():
                    return s
            if s["mayConfirm"] and self.tap_if_there("box-ok"):
                self.confirmed += 1
            return s
        if playable and self.tap_if_there(f"disk-{playable[0]}"):
            self.flips += 1
        return s


def main():
    if len(sys.argv) != 2:
        fail("usage: phones_in_chromium.py PHONES_DESKTOP")
    chromedriver = find("chromedriver")
    chromium = find("chromium", "chromium-browser")

    home = tempfile.mkdtemp(prefix="tovlets-phones-")
    env = dict(os.environ)
    env.update({"XDG_CONFIG_HOME": os.path.join(home, "config"),
                "XDG_DATA_HOME": os.path.join(home, "data"),
                "XDG_CACHE_HOME": os.path.join(home, "cache"),
                "HOME": home,
                "QT_QPA_PLATFORM": "offscreen",
                "TOVLETS_INVITE_ADDRESS": "127.0.0.1",
                # No one hand costs more than 12, so the computer, which
                # plays first, can never end the game before the phones play.
                "TOVLETS_E2E_PLAY_TO": "13"})
    desktop = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               env=env, text=True)
    phones = []
    watcher = None
    try:
        line = desktop.stdout.readline().strip()
        if not line.startswith("address http://127.0.0.1:"):
            fail(f"the desktop showed no invitation on the loopback: {line!r}")
        address = line.split(" ", 1)[1]

        for seat in (1, 2):
            driver = new_phone(chromedriver, chromium, os.path.join(home, f"phone{seat}"))
            phones.append(Page(driver, seat))
            driver.get(address)
        # A third phone only watches, in German.
        watcher = Page(new_phone(chromedriver, chromium, os.path.join(home, "watcher"), "de-DE"), 0)
        watcher.driver.get(address)
        deadline = time.time() + 30
        for phone in phones:
            while True:
                try:
                    phone.tap(f"take-{phone.seat}")
                    break
                except WebDriverException:
                    if time.time() > deadline:
                        fail(f"phone {phone.seat} found no seat to take")
                    time.sleep(0.2)
        for phone in phones:
            deadline = time.time() + 30
            while "Ann" not in phone.state()["you"] and "Bob" not in phone.state()["you"]:
                if time.time() > deadline:
                    fail(f"phone {phone.seat} was not seated")
                time.sleep(0.1)

        everyone = phones + [watcher]
        for phone in phones:
            phone.may_end = lambda: all(p.beer is not None for p in everyone)
        # The game, by taps, until the desktop tells its end.
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put(row) for row in desktop.stdout],
                         daemon=True).start()
        result = None
        odds_seen = {"phone": False, "watcher": False}
        deadline = time.time() + TIMEOUT
        while result is None:
            if time.time() > deadline:
                fail("the game did not end in time")
            if desktop.poll() is not None:
                fail(f"the desktop ended with {desktop.returncode} mid-game")
            for phone in phones:
                seen = phone.act()
                shots = os.environ.get("TOVLETS_E2E_SCREENSHOTS")
                if shots and seen["box"] is not None and phone.confirmed == 1:
                    phone.driver.save_screenshot(os.path.join(shots, f"phone{phone.seat}-box.png"))
                if not odds_seen["phone"] and odds_shown(seen, r"\d+\.\d", ", expected penalty "):
                    odds_seen["phone"] = True
                    if shots:
                        phone.driver.save_screenshot(os.path.join(shots, f"phone{phone.seat}-odds.png"))
            if watcher.beer is None:
                seen = watcher.state()
                if seen["subject"] == "gameOver":
                    watcher.beer = seen["box"]
            # Every round until it is seen: a hand's odds may show for a
            # moment only, as fast as the phones tap.
            if not odds_seen["watcher"]:
                # In German, with its decimal comma.
                if odds_shown(watcher.state(), r"\d+,\d", ", erwartete Strafpunkte "):
                    odds_seen["watcher"] = True
                    if shots:
                        watcher.driver.save_screenshot(os.path.join(shots, "watcher-odds.png"))
            while not lines.empty():
                row = lines.get()
                if row.startswith("result "):
                    result = json.loads(row.split(" ", 1)[1])
            time.sleep(0.05)

        # The phones follow the table: give the last changes a moment.
        time.sleep(1.0)
        shots = os.environ.get("TOVLETS_E2E_SCREENSHOTS")
        if shots:
            for phone in phones:
                phone.driver.save_screenshot(os.path.join(shots, f"phone{phone.seat}-end.png"))
        table = result["seats"]
        problems = []
        for phone in phones:
            s = phone.state()
            if s["status"] != "gameOver":
                problems.append(f"phone {phone.seat} shows {s['status']}, not the game over")
            for seat in range(3):
                shown = s["seats"][seat]
                want = table[seat]
                if shown is None:
                    problems.append(f"phone {phone.seat} does not show seat {seat}")
                    continue
                if shown["total"] != str(want["total"]):
                    problems.append(f"phone {phone.seat}: seat {seat} total {shown['total']}, "
                                    f"desktop {want['total']}")
                scores = ", ".join(str(n) for n in want["scores"]) or "none"
                if not shown["scores"].endswith(scores):
                    problems.append(f"phone {phone.seat}: seat {seat} scores {shown['scores']!r}, "
                                    f"desktop {scores}")
            for seat in (1, 2):
                if not s["seats"][seat]["held"]:
                    problems.append(f"phone {phone.seat} does not show seat {seat} taken")
        for seat in (1, 2):
            if not table[seat]["heldByPhone"]:
                problems.append(f"the desktop does not mark seat {seat} as held by a phone")
        if not odds_seen["phone"]:
            problems.append("no phone showed the odds on a disk")
        if not odds_seen["watcher"]:
            problems.append("the German watcher showed no odds in its own numbers")
        for phone in phones + [watcher]:
            if any(d["penalty"] or d["clean"] for d in phone.state()["disks"]):
                problems.append(f"phone {phone.seat} still shows odds after the game")
        if sum(p.flips for p in phones) == 0:
            problems.append("no phone flipped anything")
        for phone in phones + [watcher]:
            problems += [f"phone {phone.seat}: {m}" for m in phone.misplays[:3]]
        if any(d["playable"] for d in watcher.state()["disks"]):
            problems.append("the watcher shows a disk it may flip")
        if max(t["total"] for t in table) < result["playTo"]:
            problems.append("nobody reached the limit")
        # The tally: each player's hands and points, and one game lost.
        tally = {row["name"]: row for row in result["tally"]}
        for want in table[1:]:
            row = tally.get(want["name"])
            if row is None:
                problems.append(f"the tally has no row for {want['name']}")
                continue
            if row["handsPlayed"] != len(want["scores"]) or row["penaltyPoints"] != sum(want["scores"]):
                problems.append(f"the tally's {want['name']} differs from the table: {row}")
            if row["gamesPlayed"] != 1:
                problems.append(f"the tally's {want['name']} played {row['gamesPlayed']} games")
        if sum(row["gamesLost"] for row in result["tally"]) != 1:
            problems.append(f"the tally does not hold one game lost: {result['tally']}")
        # The watcher follows in its own language, and holds no seat.
        w = watcher.state()
        if w["statusText"] != "Spiel vorbei":
            problems.append(f"the German watcher's status line reads {w['statusText']!r}")
        if not (w["seats"][1] or {}).get("scores", "").startswith("Punkte von Ann"):
            problems.append(f"the German watcher shows Ann's scores as {w['seats'][1]!r}")
        if not w["you"].startswith("Du schaust zu"):
            problems.append(f"the German watcher is told {w['you']!r}")
        if w["seats"][1] and w["seats"][1]["total"] != str(table[1]["total"]):
            problems.append("the German watcher's total of Ann differs from the desktop's")
        # Who buys the beer, named on each phone; the buyer's own says "You".
        losers = [seat for seat in range(3) if table[seat]["total"] >= result["playTo"]]
        loser = losers[0] if len(losers) == 1 else None
        if loser is None:
            problems.append(f"not one seat reached the limit: {table}")
        else:
            name = table[loser]["name"] or "Computer"
            for phone in phones:
                want = "You buy the beer!" if phone.seat == loser else f"{name} buys the beer!"
                if phone.beer != want:
                    problems.append(f"phone {phone.seat}'s game over reads {phone.beer!r}, not {want!r}")
            german = f"{name if loser else 'Computer'} zahlt das Bier!"
            if watcher.beer != german:
                problems.append(f"the German watcher's game over reads {watcher.beer!r}, not {german!r}")
        # After the game, nobody's taps count any more.
        for phone in phones:
            if "Your hand" in phone.state()["you"]:
                problems.append(f"phone {phone.seat} still says {phone.state()['you']!r} after the game")
        if problems:
            fail("\n  ".join(["the table, the phones and the tally disagree:"] + problems))

        def ask(command, answer):
            """The desktop's answer to a line, from its first word on."""
            desktop.stdin.write(command + "\n")
            desktop.stdin.flush()
            deadline = time.time() + 30
            while time.time() < deadline:
                try:
                    row = lines.get(timeout=0.5)
                except queue.Empty:
                    continue
                if row.startswith(answer):
                    return row.rstrip("\n")
            fail(f"the desktop did not answer {command!r}")

        ann, bob = phones
        # Ann's page frozen, as a phone's browser freezes a page in the
        # background, past the desktop's silence limit.
        ann.driver.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "frozen"})
        time.sleep(FREEZE_SECONDS)
        if "1:away" not in ask("seats", "seats"):
            fail(f"the frozen page's seat was not away after {FREEZE_SECONDS} s")
        woke = time.time()
        ann.driver.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "active"})
        if not within(10, lambda: "1:connected" in ask("seats", "seats")):
            fail("the woken page did not come back to its seat")
        back = time.time() - woke
        wait_for(lambda: "Ann" in ann.state()["you"] and ann.state()["connection"] == "",
                 "the woken page to show Ann's seat", 5)
        if back > 5:
            fail(f"the woken page took {back:.1f} s to come back to its seat")

        # Bob renamed at the desktop: every phone and the invitation window follow.
        listed = ask("rename 2 Robert", "renamed")
        renamed = lambda p: (p.state()["seats"][2] or {}).get("name") == "Robert"
        for phone in everyone:
            if not within(FOLLOWS_SECONDS, lambda: renamed(phone)):
                fail(f"phone {phone.seat} still shows {phone.state()['seats'][2]!r} after the rename")
        if not within(FOLLOWS_SECONDS, lambda: bob.state()["you"] == "You hold the seat of Robert."):
            fail(f"Bob's phone says {bob.state()['you']!r} after the rename")
        if "Robert: taken by a phone" not in listed or "Bob" in listed:
            fail(f"the invitation window lists {listed!r} after the rename")

        # His seat freed at the desktop: his phone says so and shows the seats.
        ask("free 2", "freed")
        sent_away = ("The desktop sent you away from your seat. It stays closed to phones "
                     "until the desktop opens it again.")
        freed = lambda: (bob.state()["connection"] == sent_away
                         and bob.state()["you"].startswith("You are watching")
                         and not bob.state()["leave"])
        if not within(FOLLOWS_SECONDS, freed):
            s = bob.state()
            fail(f"Bob's freed phone shows {s['connection']!r}, {s['you']!r}")

        # The invitation closed: only the seated come back.
        ask("close", "closed")
        for phone, who in ((watcher, "the watcher"), (bob, "Bob's seatless phone")):
            if not within(FOLLOWS_SECONDS, lambda: not phone.state()["tableShown"]
                          and phone.state()["seatsShown"] == 0):
                fail(f"{who} still shows the table once the invitation closed")
        wait_for(lambda: watcher.state()["connection"] == "Der Tisch ist für Telefone geschlossen.",
                 "the watcher to be told the table is closed")
        ann.driver.refresh()
        wait_for(lambda: "Ann" in ann.state()["you"], "Ann's phone to come back to her seat")
        # Her tab closed, and her address opened again in a new one.
        old_tab = ann.driver.current_window_handle
        ann.driver.switch_to.new_window("tab")
        new_tab = ann.driver.current_window_handle
        ann.driver.switch_to.window(old_tab)
        ann.driver.close()
        ann.driver.switch_to.window(new_tab)
        ann.driver.get(address)
        wait_for(lambda: "Ann" in ann.state()["you"], "Ann's new tab to come back to her seat")
        if "1:connected" not in ask("seats", "seats"):
            fail("the desktop does not see Ann's new tab in her seat")
        watcher.driver.get(address)
        time.sleep(2.0)
        if watcher.state()["seats"][1] is not None:
            fail("a page opened after the invitation closed was shown the table")

        # The desktop's program ends: Ann's phone says the table has closed.
        desktop.stdin.close()
        desktop.wait(timeout=20)
        if not within(FOLLOWS_SECONDS + 1, lambda: ann.state()["connection"] == "The table has closed"):
            fail(f"the desktop gone, Ann's phone says {ann.state()['connection']!r}")
        s = ann.state()
        if s["tableShown"] or s["seatsShown"] or s["statusText"]:
            fail("the desktop gone, Ann's phone still shows the table")
        print(f"phones in Chromium: a game to {result['playTo']} played by taps "
              f"({sum(p.flips for p in phones)} taps, {sum(p.confirmed for p in phones)} boxes "
              f"confirmed on the phones); totals {[t['total'] for t in table]}; back in her "
              f"seat {back:.1f} s after a {FREEZE_SECONDS} s freeze")
    finally:
        if watcher is not None:
            phones.append(watcher)
        for phone in phones:
            try:
                phone.driver.quit()
            except WebDriverException:
                pass
        try:
            desktop.stdin.close()
        except OSError:
            pass
        try:
            desktop.wait(timeout=20)
        except subprocess.TimeoutExpired:
            desktop.kill()
            desktop.wait()
        shutil.rmtree(home, ignore_errors=True)
    if desktop.returncode != 0:
        fail(f"the desktop ended with {desktop.returncode}")


if __name__ == "__main__":
    main()
