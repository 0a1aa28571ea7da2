// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' page: it shows what the table shows, as the desktop tells it,
// and asks for flips when the desktop says this phone may flip. It judges
// nothing of the rules itself. Every text from the
// table goes in as text (textContent), never as markup.
"use strict";

(function () {
  const PROTOCOL_VERSION = 5;

  // The words come from translations/*.ts, as the desktop's do: the build
  // writes words.js from them, which sets window.tovletsWords. A sentence the
  // desktop says too is asked for under the desktop's own context and source,
  // so both say it alike; the page's own sentences are under
  // tovlets::net::Page. English is the sources' language.
  const WORDS = window.tovletsWords || {};
  const has = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

  function chooseLanguage() {
    const wanted = navigator.languages && navigator.languages.length
      ? navigator.languages : [navigator.language || "en"];
    for (const tag of wanted) {
      const code = String(tag).toLowerCase().split("-")[0];
      if (code === "en" || has(WORDS, code)) return code;
    }
    return "en";
  }

  const language = chooseLanguage();
  const words = has(WORDS, language) ? WORDS[language] : { plurals: ["other"], texts: {} };
  const plurals = new Intl.PluralRules(language);
  document.documentElement.lang = language;

  // Named as Qt names it, so that lupdate finds every text of the page
  // (lupdate reads page.js): the translation of source in context, or the
  // source itself. With n, the plural form the language's rules choose for
  // n, in the order Qt gives the forms, and %n replaced by n.
  function qsTranslate(context, source, disambiguation, n) {
    const texts = has(words.texts, context) ? words.texts[context] : {};
    let text = has(texts, source) ? texts[source] : source;
    if (Array.isArray(text)) {
      const form = words.plurals.indexOf(plurals.select(n));
      text = text[form >= 0 && form < text.length ? form : text.length - 1];
    }
    return n === undefined ? text : text.replace(/%n/g, String(n));
  }

  // %1, %2 and %3 are names or numbers. Read once, in the page's language.
  const T = {
    computer: qsTranslate("tovlets::ui::TableTexts", "Computer"),
    player: qsTranslate("tovlets::ui::TableTexts", "Player %1"),
    gameOver: qsTranslate("tovlets::ui::TableTexts", "Game Over"),
    randomizing: qsTranslate("tovlets::ui::TableTexts", "Randomizing"),
    dealing: qsTranslate("tovlets::ui::TableTexts", "Dealing..."),
    computerTurn: qsTranslate("tovlets::ui::TableTexts", "It's Computer's turn..."),
    turn: qsTranslate("tovlets::ui::TableTexts", "It's %1's turn..."),
    computing: qsTranslate("tovlets::ui::TableTexts", "Computing..."),
    guessing: qsTranslate("tovlets::ui::TableTexts", "Guessing..."),
    sleeping: qsTranslate("tovlets::ui::TableTexts", "Sleeping..."),
    flipping: qsTranslate("tovlets::ui::TableTexts", "Flipping..."),
    total: qsTranslate("tovlets::ui::TableTexts", "Total : %1"),
    totalNone: qsTranslate("tovlets::ui::TableTexts", "Total : "),
    // The desktop's box says it with its letter to press.
    ok: qsTranslate("tovlets::ui::QtPlatform", "&OK").replace(/&(.)/g, "$1"),
    notDealt: qsTranslate("tovlets::ui::TableTexts", "Disk %1, not dealt"),
    shownNumber: qsTranslate("tovlets::ui::TableTexts", "Disk %1, number %2 shown"),
    hiddenFlippable: qsTranslate("tovlets::ui::TableTexts", "Disk %1, number hidden, can be flipped"),
    hidden: qsTranslate("tovlets::ui::TableTexts", "Disk %1, number hidden"),
    odds: qsTranslate("tovlets::ui::TableTexts", "%1, expected penalty %2, chance of a clean hand %3"),
    percent: qsTranslate("tovlets::ui::TableTexts", "%1%"),
    // The words the desktop's legend of the odds uses, under each figure.
    penaltyWords: qsTranslate("tovlets::ui::TableTexts", "expected penalty"),
    cleanWords: qsTranslate("tovlets::ui::TableTexts", "chance of a clean hand"),
    scores: qsTranslate("tovlets::ui::TableTexts", "%1's scores: %2"),
    none: qsTranslate("tovlets::ui::TableTexts", "none"),
    connecting: qsTranslate("tovlets::net::Page", "Connecting to the table..."),
    closed: qsTranslate("tovlets::net::Page", "The table is closed to phones."),
    reconnecting: qsTranslate("tovlets::net::Page", "Reconnecting..."),
    ended: qsTranslate("tovlets::net::Page",
                       "The table cannot be reached. Scan the desktop's new code to join again."),
    tableClosed: qsTranslate("tovlets::net::Page", "The table has closed"),
    freed: qsTranslate("tovlets::net::Page", "Your seat was freed"),
    youBuy: qsTranslate("tovlets::net::Page", "You buy the beer!"),
    buys: qsTranslate("tovlets::net::Page", "%1 buys the beer!"),
    disks: qsTranslate("tovlets::net::Page", "Disks"),
    seats: qsTranslate("tovlets::net::Page", "Seats"),
    runningTotals: qsTranslate("tovlets::net::Page", "Running totals, hand by hand"),
    watching: qsTranslate("tovlets::net::Page", "You are watching. Take a named seat to play it."),
    holding: qsTranslate("tovlets::net::Page", "You hold the seat of %1."),
    yourHand: qsTranslate("tovlets::net::Page", "Your hand: tap a disk."),
    take: qsTranslate("tovlets::net::Page", "Take the seat of %1"),
    leave: qsTranslate("tovlets::net::Page", "Leave the seat"),
    taken: qsTranslate("tovlets::net::Page", "taken by a phone"),
    refusedTake: qsTranslate("tovlets::net::Page", "That seat cannot be taken."),
    closedSeat: qsTranslate("tovlets::net::Page", "closed to phones"),
    sentAway: qsTranslate("tovlets::net::Page",
      "The desktop sent you away from your seat. It stays closed to phones until the desktop opens it again."),
    waiting: qsTranslate("tovlets::net::Page", "Waiting for the player it concerns."),
  };

  // Fills %1, %2, %3 and %n in one pass, so that a name holding "%2" stays as typed.
  function fill(text, values) {
    return text.replace(/%([123n])/g, (whole, key) =>
      has(values, key) ? String(values[key]) : whole);
  }

  // A name as a sentence shows it: in an isolate of its own (<bdi>), so that
  // right-to-left letters or direction marks in it keep to the name and the
  // words around it stay in their order.
  function nameElement(name) {
    const element = document.createElement("bdi");
    element.textContent = name;
    return element;
  }

  // The sentence as nodes, %1, %2 and %3 filled in one pass: a value that is
  // an element (a name's isolate) goes in as it is, anything else as text.
  function sentence(text, values) {
    const nodes = [];
    let at = 0;
    for (const match of text.matchAll(/%([123n])/g)) {
      if (!has(values, match[1])) continue;
      if (match.index > at) nodes.push(document.createTextNode(text.slice(at, match.index)));
      const value = values[match[1]];
      nodes.push(value instanceof Node ? value : document.createTextNode(String(value)));
      at = match.index + match[0].length;
    }
    if (at < text.length) nodes.push(document.createTextNode(text.slice(at)));
    return nodes;
  }

  const $ = (id) => document.getElementById(id);
  const table = {
    disks: [], seats: [], status: { kind: "gameOver", seat: 0 }, computerPlays: true, firstFlip: false,
    odds: [],
  };
  // The odds in the phone's language's numbers, as the desktop words them in its own.
  const tenths = new Intl.NumberFormat(language, { minimumFractionDigits: 1, maximumFractionDigits: 1 });
  const whole = new Intl.NumberFormat(language, { maximumFractionDigits: 0 });
  let mySeat = 0;
  // What the desktop says this phone may play now.
  let play = { mayFlip: false, flippable: [] };
  let message = null;
  let socket = null;
  // Told by the desktop that the table is closed to this page: no more tries.
  let closedForGood = false;
  let retryMs = 1000;
  let retryTimer = null;
  // Connections in a row that ended before a welcome: past a few, the
  // desktop's program is gone (ended, or started again with a new code).
  let failures = 0;
  const GIVE_UP_AFTER = 6;
  let gaveUp = false;
  let lastHeard = Date.now();
  let suspectTimer = null;
  let rejoining = false;
  let keepAlive = null;

  // The address: http://host:port/<token>/; the phones' socket is on the
  // port the page was served with, under the same token.
  const token = location.pathname.split("/")[1] || "";
  const socketPort = document.querySelector('meta[name="tovlets-socket-port"]').content;

  // The seat's key outlives the tab (closed, killed in the background, the
  // code scanned again): it is kept in local storage under the invitation's
  // token, with when it was last used. Every invitation has a new token, so
  // a key left behind by one that ended while the phone was away opens
  // nothing; it is forgotten after a day.
  const KEY_PREFIX = "tovlets-seat-";
  const keyName = KEY_PREFIX + token;
  const KEY_LIFETIME_MS = 24 * 60 * 60 * 1000;
  function storage() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;  // storage refused: the seat lasts as long as the socket
    }
  }
  function readKey(name) {
    const store = storage();
    if (!store) return null;
    try {
      const kept = JSON.parse(store.getItem(name));
      if (kept && typeof kept.key === "string" && Number.isInteger(kept.seat) &&
          kept.seat >= 1 && kept.seat <= 5 && typeof kept.at === "number") return kept;
    } catch (e) {
      // not ours, or spoiled: forgotten below
    }
    return null;
  }
  function keepKey(seat, key) {
    const store = storage();
    if (!store) return;
    try {
      store.setItem(keyName, JSON.stringify({ seat, key, at: Date.now() }));
    } catch (e) {
      // full: the seat lasts as long as the socket
    }
  }
  function forgetKey() {
    const store = storage();
    if (store) store.removeItem(keyName);
  }
  function forgetOldKeys() {
    const store = storage();
    if (!store) return;
    const names = [];
    for (let i = 0; i < store.length; ++i) {
      const name = store.key(i);
      if (name && name.startsWith(KEY_PREFIX)) names.push(name);
    }
    for (const name of names) {
      const kept = readKey(name);
      if (!kept || !(Date.now() - kept.at < KEY_LIFETIME_MS)) store.removeItem(name);
    }
  }

  function seatName(seat) {
    const s = table.seats[seat];
    if (s && s.named) return s.name;
    return seat === 0 ? T.computer : fill(T.player, { 1: seat });
  }

  // The status line as nodes, the name isolated.
  function statusText() {
    const st = table.status;
    switch (st.kind) {
      case "gameOver": return [T.gameOver];
      case "randomizing": return [T.randomizing];
      case "dealing": return [T.dealing];
      case "turn":
        return st.seat === 0 ? [T.computerTurn] : sentence(T.turn, { 1: nameElement(seatName(st.seat)) });
      case "computing": return [T.computing];
      case "guessing": return [T.guessing];
      case "sleeping": return [T.sleeping];
      case "flipping": return [T.flipping];
      default: return [];
    }
  }

  function flippable(position) {
    return play.flippable.includes(position);
  }

  // --- the disks ---
  // Drawn as the table draws them, in the desktop's units of a disk 129 by
  // 114: its circle (or ellipse while it flips) with the outline inside its
  // bounds, the ring of a disk that may be flipped, and the face, all built
  // as SVG elements; the number is a text over them.
  const SVG = "http://www.w3.org/2000/svg";
  const DISK_WIDTH = 129;
  const DISK_HEIGHT = 114;
  const OUTLINE = 3;
  const RING = 4;
  const RING_DASHES = 12;
  function drawn(name, attributes, className) {
    const element = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes || {})) element.setAttribute(key, String(value));
    if (className) element.setAttribute("class", className);
    return element;
  }

  // The face where the table puts it over its disk (81 by 106, 27 across
  // and 6 down): a ring, two eyes and a mouth that smiles or frowns.
  const FACE = (() => {
    const cx = 27 + 81 / 2;
    const cy = 6 + 106 / 2;
    const r = Math.min(81, 106) * 0.43;
    const mouthHalf = r * 0.52;
    const smileY = cy + r * 0.2;
    const frownY = cy + r * 0.55;
    return {
      cx, cy, r, stroke: Math.max(2, r * 0.14),
      eyes: [-1, 1].map((side) => ({ cx: cx + side * r * 0.36, cy: cy - r * 0.3, rx: r * 0.11, ry: r * 0.17 })),
      smiling: `M ${cx - mouthHalf} ${smileY} Q ${cx} ${smileY + r * 0.62} ${cx + mouthHalf} ${smileY}`,
      frowning: `M ${cx - mouthHalf} ${frownY} Q ${cx} ${frownY - r * 0.55} ${cx + mouthHalf} ${frownY}`,
    };
  })();

  // Drawn twice: first wide in the disk's own colour, then in the face's,
  // so that its lines read over the number under them, as the table lays
  // the face over the number.
  function drawFace() {
    const art = drawn("svg", { viewBox: `0 0 ${DISK_WIDTH} ${DISK_HEIGHT}`, "aria-hidden": "true",
                               focusable: "false" }, "face-art");
    const mouths = [];
    for (const layer of ["face-halo", "face-lines"]) {
      const g = drawn("g", { "stroke-width": layer === "face-halo" ? FACE.stroke + 2 : FACE.stroke }, layer);
      g.append(drawn("circle", { cx: FACE.cx, cy: FACE.cy, r: FACE.r }));
      for (const eye of FACE.eyes) g.append(drawn("ellipse", eye, "eye"));
      const mouth = drawn("path", { d: FACE.smiling }, "mouth");
      mouths.push(mouth);
      g.append(mouth);
      art.append(g);
    }
    return { face: art, mouths };
  }

  const slots = [];
  function span(className) {
    const element = document.createElement("span");
    element.className = className;
    return element;
  }
  function buildDisks() {
    const row = $("disks");
    row.setAttribute("aria-label", T.disks);
    // Under the row, what the figures under the disks are, in the words of
    // the desktop's legend, one line each in the figures' order and weight
    // (each disk's name says them to a screen reader).
    const legend = document.createElement("p");
    legend.id = "odds-legend";
    legend.className = "odds-legend";
    legend.setAttribute("aria-hidden", "true");
    legend.hidden = true;
    const penaltyWords = span("odds-legend-penalty");
    penaltyWords.textContent = T.penaltyWords;
    const cleanWords = span("odds-legend-clean");
    cleanWords.textContent = T.cleanWords;
    legend.append(penaltyWords, cleanWords);
    row.after(legend);
    for (let position = 1; position <= 5; ++position) {
      const slot = document.createElement("button");
      slot.type = "button";
      slot.className = "slot";
      slot.id = "disk-" + position;
      const art = drawn("svg", { viewBox: `0 0 ${DISK_WIDTH} ${DISK_HEIGHT}`, "aria-hidden": "true",
                                 focusable: "false" }, "disk-art");
      const circle = drawn("ellipse", {}, "disk-fill");
      const ringGround = drawn("ellipse", {}, "ring ring-ground");
      const ringDashes = drawn("ellipse", {}, "ring ring-dashes");
      const ring = drawn("g", {}, "disk-ring");
      ring.append(ringGround, ringDashes);
      const { face, mouths } = drawFace();
      art.append(circle, ring);
      const number = span("number");
      number.setAttribute("aria-hidden", "true");
      // The disk's room keeps the desktop's proportions while it animates;
      // its odds go under it (the button's name says them to a screen reader).
      const room = span("disk-room");
      room.append(art, number, face);
      const odds = span("odds");
      odds.setAttribute("aria-hidden", "true");
      const penalty = span("odds-penalty");
      const clean = span("odds-clean");
      odds.append(penalty, clean);
      slot.append(room, odds);
      slot.addEventListener("click", () => tapped(position));
      row.append(slot);
      slots.push({ slot, fill: circle, ring, ringGround, ringDashes, face, mouths, number, penalty, clean });
    }
  }

  // The disk's outline lies inside its bounds, which keep their upper left
  // corner as the disk shrinks; a circle takes the bounds' smaller side.
  function diskShape(d) {
    const width = Math.max(0, Math.min(DISK_WIDTH, Number(d.width) || 0));
    const height = Math.max(0, Math.min(DISK_HEIGHT, Number(d.height) || 0));
    let rx = (width - OUTLINE) / 2;
    let ry = (height - OUTLINE) / 2;
    if (d.shape !== "ellipse") rx = ry = Math.min(rx, ry);
    return { cx: width / 2, cy: height / 2, rx, ry };
  }

  function place(ellipse, shape, inset) {
    const rx = shape.rx - inset;
    const ry = shape.ry - inset;
    if (rx <= 0 || ry <= 0) {
      ellipse.setAttribute("visibility", "hidden");
      return 0;
    }
    ellipse.setAttribute("visibility", "visible");
    ellipse.setAttribute("cx", shape.cx);
    ellipse.setAttribute("cy", shape.cy);
    ellipse.setAttribute("rx", rx);
    ellipse.setAttribute("ry", ry);
    // Ramanujan's length of the ellipse.
    return Math.PI * (3 * (rx + ry) - Math.sqrt((3 * rx + ry) * (rx + 3 * ry)));
  }

  function showDisk(position) {
    const d = table.disks[position - 1];
    const view = slots[position - 1];
    if (!d || !view) return;
    const shape = diskShape(d);
    const seen = d.shown && shape.rx > 0 && shape.ry > 0;
    view.fill.setAttribute("class", "disk-fill " + d.state);
    place(view.fill, shape, 0);
    view.fill.setAttribute("visibility", seen ? "visible" : "hidden");
    // Beside its yellow, a disk that may be flipped carries the ring, so
    // that it reads without its colour; the same as the table draws.
    const ringLength = place(view.ringGround, shape, OUTLINE / 2 + RING / 2);
    place(view.ringDashes, shape, OUTLINE / 2 + RING / 2);
    const dash = ringLength / (2 * RING_DASHES);
    view.ringDashes.setAttribute("stroke-dasharray", `${dash} ${dash}`);
    const ringed = seen && ringLength > 0 && flippable(position);
    // Each ellipse says its own visibility, so the ring is put away whole.
    view.ring.setAttribute("display", ringed ? "inline" : "none");
    view.slot.classList.toggle("flippable", ringed);
    view.face.setAttribute("class", "face-art on-" + d.state);
    view.face.setAttribute("display", d.face ? "inline" : "none");
    for (const mouth of view.mouths) mouth.setAttribute("d", d.mood === "smiling" ? FACE.smiling : FACE.frowning);
    view.face.dataset.mood = d.face ? d.mood : "";
    view.number.className = "number on-" + d.state;
    view.number.textContent = d.revealed && typeof d.number === "number" ? String(d.number) : "";
    let name;
    if (d.state === "undealt") name = fill(T.notDealt, { 1: position });
    else if (d.revealed) name = fill(T.shownNumber, { 1: position, 2: d.number });
    else if (flippable(position)) name = fill(T.hiddenFlippable, { 1: position });
    else name = fill(T.hidden, { 1: position });
    const odds = table.odds.find((o) => o.position === position);
    if (odds) {
      const penalty = tenths.format(odds.penaltyTenths / 10);
      const clean = fill(T.percent, { 1: whole.format(odds.cleanPercent) });
      name = fill(T.odds, { 1: name, 2: penalty, 3: clean });
      view.penalty.textContent = penalty;
      view.clean.textContent = clean;
    } else {
      view.penalty.textContent = "";
      view.clean.textContent = "";
    }
    view.slot.dataset.odds = odds ? "shown" : "";
    view.slot.setAttribute("aria-label", name);
    view.slot.dataset.state = d.state;
    view.slot.dataset.number = d.revealed ? String(d.number) : "";
    view.slot.classList.toggle("playable", play.mayFlip && flippable(position));
  }

  function showAllDisks() {
    // No table (not yet told, closed, or out of reach for good): no disks
    // that are not true.
    $("disks").hidden = table.disks.length === 0;
    $("disks").classList.toggle("with-odds", table.odds.length > 0);
    $("odds-legend").hidden = table.disks.length === 0 || table.odds.length === 0;
    for (let position = 1; position <= 5; ++position) showDisk(position);
  }

  function tapped(position) {
    // Taps count only when the desktop says so; it judges them again.
    if (!play.mayFlip) return;
    send({ type: "flip", position });
  }

  // --- the seats ---
  // Each seat as the table's score column reads: the name on top (with the
  // phone that holds it, and the pointer while it is the seat's turn), the
  // points of each hand one under the other, the total at the foot. The
  // column is a picture for the eye; a screen reader hears the sentence.
  function showSeats() {
    const list = $("seats");
    $("seats-heading").textContent = T.seats;
    $("seats-heading").hidden = table.seats.length === 0;
    list.replaceChildren();
    // The buttons to take a seat go under the columns, a row each, where
    // their sentences have room.
    const takes = [];
    table.seats.forEach((s, seat) => {
      if (!s || !s.shown) return;
      const item = document.createElement("li");
      item.className = "seat";
      item.id = "seat-" + seat;
      if (table.status.kind === "turn" && table.status.seat === seat) item.classList.add("turn");
      if (mySeat !== 0 && seat === mySeat) item.classList.add("mine");  // a watcher holds none
      const head = document.createElement("span");
      head.className = "seat-head";
      const pointer = span("turn-mark");
      pointer.setAttribute("aria-hidden", "true");
      const name = document.createElement("span");
      name.className = "seat-name";
      name.dir = "auto";  // an isolate: the name reorders nothing beside it
      name.textContent = seatName(seat);
      head.append(pointer, name);
      item.append(head);
      if (s.held) {
        const held = document.createElement("span");
        held.className = "seat-held";
        const mark = document.createElement("span");
        mark.className = "phone-mark";
        mark.setAttribute("aria-hidden", "true");
        held.append(mark, document.createTextNode(T.taken));
        item.append(held);
      } else if (seat >= 1 && s.named && s.open === false) {
        const closedSeat = document.createElement("span");
        closedSeat.className = "seat-closed";
        closedSeat.textContent = T.closedSeat;
        item.append(closedSeat);
      }
      const scores = document.createElement("span");
      scores.className = "seat-scores spoken";
      scores.replaceChildren(...sentence(T.scores,
        { 1: nameElement(seatName(seat)), 2: s.scores.length ? s.scores.join(", ") : T.none }));
      const column = document.createElement("ol");
      column.className = "score-column";
      column.setAttribute("aria-hidden", "true");
      for (const points of s.scores) {
        const line = document.createElement("li");
        line.textContent = String(points);
        column.append(line);
      }
      const total = document.createElement("span");
      total.className = "seat-total";
      total.textContent = s.total === null ? T.totalNone : fill(T.total, { 1: s.total });
      total.dataset.total = s.total === null ? "" : String(s.total);
      item.append(scores, column, total);
      if (seat >= 1 && s.named && !s.held && s.open !== false && mySeat === 0) {
        const take = document.createElement("button");
        take.type = "button";
        take.className = "take";
        take.id = "take-" + seat;
        take.replaceChildren(...sentence(T.take, { 1: nameElement(seatName(seat)) }));
        take.addEventListener("click", () => send({ type: "take", seat }));
        takes.push(take);
      }
      list.append(item);
      // The latest hand in sight when the column scrolls.
      column.scrollTop = column.scrollHeight;
    });
    $("takes").replaceChildren(...takes);
    showTotals();
    const you = $("you");
    you.replaceChildren(...(table.seats.length === 0 ? [] : mySeat === 0 ? [T.watching]
      : sentence(T.holding, { 1: nameElement(seatName(mySeat)) }).concat(play.mayFlip ? [" " + T.yourHand] : [])));
    const leave = $("leave");
    leave.hidden = mySeat === 0;
    leave.textContent = T.leave;
  }

  // --- the game's running totals ---
  // Each seat's total after each of its hands, one line a seat in the
  // colours, dashes and marks of the tally's picture, worked out from the
  // seats' points as the desktop sends them. The legend says the names and
  // totals in text; the picture is for the eye alone.
  const CHART = { width: 340, height: 170, pad: 10 };
  const MARKERS = ["circle", "square", "up", "diamond", "down", "cross"];
  function marker(kind, x, y, r, className) {
    const points = (list) => list.map(([px, py]) => `${x + px * r},${y + py * r}`).join(" ");
    switch (kind) {
      case "square": return drawn("rect", { x: x - r * 0.85, y: y - r * 0.85, width: r * 1.7, height: r * 1.7 }, className);
      case "up": return drawn("polygon", { points: points([[0, -1.15], [1, 0.75], [-1, 0.75]]) }, className);
      case "diamond": return drawn("polygon", { points: points([[0, -1.2], [1.2, 0], [0, 1.2], [-1.2, 0]]) }, className);
      case "down": return drawn("polygon", { points: points([[0, 1.15], [1, -0.75], [-1, -0.75]]) }, className);
      case "cross": {
        const d = r * 0.9;
        return drawn("path", { d: `M ${x - d} ${y - d} L ${x + d} ${y + d} M ${x - d} ${y + d} L ${x + d} ${y - d}`,
                               "stroke-width": 2.6, "stroke-linecap": "round" }, className + " cross");
      }
      default: return drawn("circle", { cx: x, cy: y, r }, className);
    }
  }

  function runningTotals() {
    const lines = [];
    table.seats.forEach((s, seat) => {
      if (!s || !Array.isArray(s.scores) || s.scores.length === 0) return;
      let sum = 0;
      lines.push({ seat, totals: s.scores.map((points) => (sum += points)) });
    });
    return lines;
  }

  function showTotals() {
    const section = $("totals");
    const lines = runningTotals();
    $("totals-heading").textContent = T.runningTotals;
    section.hidden = lines.length === 0;
    const chart = $("totals-chart");
    const legend = $("totals-legend");
    if (lines.length === 0) {
      chart.replaceChildren();
      legend.replaceChildren();
      return;
    }
    const hands = Math.max(1, ...lines.map((l) => l.totals.length));
    const highest = Math.max(1, ...lines.map((l) => Math.max(0, ...l.totals)));
    // The top the first round step at or above the highest total, with
    // five lines across at most.
    const step = [1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000].find((s) => s * 5 >= highest) ||
      Math.ceil(highest / 5);
    const top = Math.ceil(highest / step) * step;
    const { width, height, pad } = CHART;
    const x = (hand) => pad + (width - 2 * pad) * hand / hands;
    const y = (total) => height - pad - (height - 2 * pad) * Math.max(0, total) / top;
    const picture = drawn("svg", { viewBox: `0 0 ${width} ${height}`, "aria-hidden": "true",
                                   focusable: "false" }, "chart");
    picture.append(drawn("rect", { x: 0.5, y: 0.5, width: width - 1, height: height - 1, rx: 4 }, "chart-ground"));
    for (let at = 0; at <= top; at += step) {
      picture.append(drawn("line", { x1: pad, x2: width - pad, y1: y(at), y2: y(at) }, "chart-grid"));
    }
    const marks = drawn("g");
    for (const line of lines) {
      const style = "line-" + line.seat;
      const points = [[x(0), y(0)]].concat(line.totals.map((total, i) => [x(i + 1), y(total)]));
      picture.append(drawn("polyline", { points: points.map((p) => p.join(",")).join(" ") },
                           "chart-line " + style));
      points.slice(1).forEach(([px, py]) =>
        marks.append(marker(MARKERS[line.seat], px, py, 4.5, "chart-marker " + style)));
    }
    picture.append(marks);
    // The top line's total, in text over the picture's corner.
    const scale = span("chart-top");
    scale.setAttribute("aria-hidden", "true");
    scale.textContent = whole.format(top);
    chart.replaceChildren(picture, scale);

    legend.replaceChildren(...lines.map((line) => {
      const item = document.createElement("li");
      item.id = "totals-" + line.seat;
      const style = "line-" + line.seat;
      const swatch = drawn("svg", { viewBox: "0 0 36 16", "aria-hidden": "true", focusable: "false" });
      swatch.append(drawn("line", { x1: 1, x2: 35, y1: 8, y2: 8 }, "chart-line " + style),
                    marker(MARKERS[line.seat], 18, 8, 4.5, "chart-marker marker " + style));
      const total = span("legend-total");
      total.textContent = String(line.totals[line.totals.length - 1]);
      item.append(swatch, nameElement(seatName(line.seat)), total);
      return item;
    }));
  }

  function showStatus() {
    $("status").hidden = table.disks.length === 0;
    $("status").replaceChildren(...statusText());
    document.body.dataset.status = table.status.kind;
    document.body.dataset.turn = String(table.status.seat);
  }

  // --- the box the rules wait on ---
  function showBox() {
    const box = $("box");
    if (!message) {
      box.hidden = true;
      return;
    }
    let text;
    if (message.subject === "gameOver") {
      // The desktop tells the room "YOU BUY THE BEER"; each phone names who buys.
      text = mySeat !== 0 && message.seat === mySeat ? [T.youBuy]
        : sentence(T.buys, { 1: nameElement(seatName(message.seat)) });
    } else if (message.seat === 0) {
      text = [qsTranslate("tovlets::ui::TableTexts", "My hand is over. \nI got %n points.", "", message.points)];
    } else {
      text = sentence(qsTranslate("tovlets::ui::TableTexts", "%1 your hand is over. \nYou get %n points.", "",
                                  message.points), { 1: nameElement(seatName(message.seat)) });
    }
    $("box-text").replaceChildren(...text);
    box.dataset.subject = message.subject;
    const ok = $("box-ok");
    ok.textContent = message.mayConfirm ? T.ok : T.waiting;
    ok.disabled = !message.mayConfirm;
    box.hidden = false;
    if (message.mayConfirm) ok.focus();
  }

  function showAll() {
    showStatus();
    showAllDisks();
    showSeats();
    showBox();
  }

  // --- the socket ---
  function send(object) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(object));
  }

  function setConnection(text) {
    $("connection").textContent = text;
  }

  // No table any more: nothing of it stays on the screen.
  function forgetTable() {
    mySeat = 0;
    play = { mayFlip: false, flippable: [] };
    message = null;
    table.disks = [];
    table.seats = [];
    table.status = { kind: "none", seat: 0 };
    table.odds = [];
    showAll();
  }

  function received(event) {
    lastHeard = Date.now();
    let m;
    try {
      m = JSON.parse(event.data);
    } catch (e) {
      return;
    }
    if (!m || typeof m.type !== "string") return;
    switch (m.type) {
      case "welcome":
        if (m.version !== PROTOCOL_VERSION) {
          closedForGood = true;
          socket.close();
          return;
        }
        table.disks = m.disks;
        table.seats = m.seats;
        table.status = m.status;
        table.computerPlays = m.computerPlays;
        table.firstFlip = m.firstFlip;
        table.odds = Array.isArray(m.odds) ? m.odds : [];
        play = { mayFlip: false, flippable: [] };
        message = null;
        // A seat comes back with its key; without one the phone watches.
        if (!rejoining) mySeat = 0;
        retryMs = 1000;
        failures = 0;
        setConnection("");
        showAll();
        break;
      case "disk":
        table.disks[m.position - 1] = m.disk;
        showDisk(m.position);
        break;
      case "seat":
        table.seats[m.seat] = m.state;
        showSeats();
        if (m.seat === table.status.seat) showStatus();
        if (message) showBox();  // a name it says may have changed
        break;
      case "status":
        table.status = m.status;
        showStatus();
        showSeats();
        showAllDisks();
        break;
      case "odds":
        table.odds = Array.isArray(m.odds) ? m.odds : [];
        showAllDisks();
        break;
      case "play":
        play = { mayFlip: m.mayFlip === true, flippable: Array.isArray(m.flippable) ? m.flippable : [] };
        showSeats();
        showAllDisks();
        break;
      case "computerPlays":
        table.computerPlays = m.plays;
        break;
      case "firstFlip":
        table.firstFlip = m.first;
        showAllDisks();
        break;
      case "seated":
        rejoining = false;
        mySeat = m.seat;
        keepKey(m.seat, m.key);
        setConnection("");
        showSeats();
        showAllDisks();
        if (message) showBox();
        break;
      case "released":
        rejoining = false;
        mySeat = 0;
        // Taken back from another tab with the key, the key is still good there.
        if (m.reason !== "rejoined") forgetKey();
        // Sent away at the desktop, the seat is closed to phones; its player
        // removed, it was freed.
        setConnection(m.reason === "sentAway" ? T.sentAway : m.reason === "unnamed" ? T.freed : "");
        showSeats();
        showAllDisks();
        if (message) showBox();
        break;
      case "refused":
        if (m.what === "rejoin") {
          // Its key opens the seat no more: it was freed while the phone was away.
          rejoining = false;
          forgetKey();
          mySeat = 0;
          setConnection(T.freed);
          showSeats();
        } else if (m.what === "take") {
          setConnection(T.refusedTake);
        }
        break;
      case "message":
        message = m.message;
        showBox();
        showAllDisks();
        break;
      case "messageClosed":
        message = null;
        showBox();
        showSeats();
        showAllDisks();
        break;
      case "closing":
        // The table is gone, or closed to a page without a seat: its key
        // opens nothing any more.
        closedForGood = true;
        forgetKey();
        setConnection(m.why === "stopped" ? T.tableClosed : T.closed);
        forgetTable();
        break;
      case "pong":
        break;
      default:
        break;
    }
  }

  function connect() {
    clearTimeout(retryTimer);
    retryTimer = null;
    if (socket || closedForGood) return;
    gaveUp = false;
    const kept = readKey(keyName);
    setConnection(kept || table.disks.length ? T.reconnecting : T.connecting);
    const own = new WebSocket("ws://" + location.hostname + ":" + socketPort + "/" + token);
    socket = own;
    // Each handler hears its own socket only: one given up for dead may
    // still report after a new one took its place.
    own.addEventListener("message", (event) => {
      if (socket === own) received(event);
    });
    // A seat's key first: once the invitation is closed, it is the only way in.
    own.addEventListener("open", () => {
      if (socket !== own) return;
      lastHeard = Date.now();
      const key = readKey(keyName);
      rejoining = !!key;
      if (key) send({ type: "rejoin", seat: key.seat, key: key.key });
    });
    own.addEventListener("close", () => {
      if (socket === own) lost();
    });
    lastHeard = Date.now();
  }

  // Lets the socket go without waiting for its close: a socket that slept
  // may take long to tell it is dead.
  function abandon() {
    const old = socket;
    socket = null;
    rejoining = false;
    clearTimeout(suspectTimer);
    suspectTimer = null;
    if (old) {
      try {
        old.close();
      } catch (e) {
        // closed already
      }
    }
  }

  function lost() {
    socket = null;
    rejoining = false;
    clearTimeout(suspectTimer);
    suspectTimer = null;
    if (closedForGood) {
      if (!$("connection").textContent) setConnection(T.closed);
      forgetTable();
      return;
    }
    failures += 1;
    if (failures >= GIVE_UP_AFTER) {
      // The desktop's program has ended, or is started again with a new code.
      gaveUp = true;
      setConnection(T.ended);
      forgetTable();
      return;
    }
    // Asleep or off the Wi-Fi for a while: back to the seat by its key.
    setConnection(T.reconnecting);
    retryTimer = setTimeout(connect, retryMs);
    retryMs = Math.min(retryMs * 2, 8000);
  }

  // After a sleep, a freeze or a page shown again, the socket may say it is
  // open and be dead: a ping not answered at once, and a new one is opened.
  function suspect() {
    if (closedForGood || suspectTimer) return;
    if (!socket) {
      // Given up: one more try, which gives up again at once if in vain.
      if (gaveUp) failures = GIVE_UP_AFTER - 1;
      retryMs = 1000;
      connect();
      return;
    }
    const asked = Date.now();
    send({ type: "ping" });
    suspectTimer = setTimeout(() => {
      suspectTimer = null;
      if (!socket || lastHeard >= asked) return;
      abandon();
      connect();
    }, 1500);
  }

  // One ping every 20 seconds keeps the desktop's idle limit away; a socket
  // that has heard nothing for 45 seconds is taken for lost.
  function keepAliveTick() {
    if (!socket || socket.readyState !== WebSocket.OPEN) return;
    if (Date.now() - lastHeard > 45000) {
      abandon();
      connect();
      return;
    }
    send({ type: "ping" });
    // An evening is longer than the keys' day: a key in use stays fresh.
    if (mySeat !== 0) {
      const kept = readKey(keyName);
      if (kept) keepKey(kept.seat, kept.key);
    }
  }

  $("box-ok").addEventListener("click", () => {
    if (message && message.mayConfirm) send({ type: "confirm" });
  });
  $("leave").addEventListener("click", () => send({ type: "leave" }));
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") suspect();
  });
  // Shown again from the browser's cache: its socket was closed on the way out.
  window.addEventListener("pageshow", (event) => {
    if (event.persisted) suspect();
  });
  // Chromium's un-freeze of a page it froze in the background.
  document.addEventListener("resume", suspect);
  window.addEventListener("online", suspect);
  // Leaving the page (closed, or kept in the cache): the seat stays held
  // for the key, and the desktop hears at once that the phone has gone.
  window.addEventListener("pagehide", () => {
    clearTimeout(retryTimer);
    retryTimer = null;
    abandon();
  });

  forgetOldKeys();
  buildDisks();
  showAll();
  connect();
  keepAlive = setInterval(keepAliveTick, 20000);
})();
