// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' page: it shows what the table shows, as the desktop tells it,
// and asks for flips when the desktop says this phone may flip. It judges
// nothing of the rules itself. Every text from the
// table goes in as text (textContent), never as markup.
"use strict";

(function () {
  const PROTOCOL_VERSION = 3;

  // The desktop's own words, in the four languages it speaks; the page's
  // own texts after them. %1, %2 and %3 are names or numbers, %n the points.
  const TEXTS = {
    en: {
      computer: "Computer", player: "Player %1",
      gameOver: "Game Over", randomizing: "Randomizing", dealing: "Dealing...",
      computerTurn: "It's Computer's turn...", turn: "It's %1's turn...",
      computing: "Computing...", guessing: "Guessing...", sleeping: "Sleeping...",
      flipping: "Flipping...",
      myHandOver: ["My hand is over. \nI got %n points.", "My hand is over. \nI got %n points."],
      handOver: ["%1 your hand is over. \nYou get %n points.",
                 "%1 your hand is over. \nYou get %n points."],
      beer: "Game Over YOU BUY THE BEER !",
      total: "Total : %1", totalNone: "Total : ", ok: "OK",
      notDealt: "Disk %1, not dealt", shownNumber: "Disk %1, number %2 shown",
      hiddenFlippable: "Disk %1, number hidden, can be flipped", hidden: "Disk %1, number hidden",
      odds: "%1, expected penalty %2, chance of a clean hand %3", percent: "%1%",
      scores: "%1's scores: %2", none: "none",
      connecting: "Connecting to the table...", closed: "The table is closed to phones.",
      lost: "The table cannot be reached. Trying again...",
      disks: "Disks", seats: "Seats",
      watching: "You are watching. Take a named seat to play it.",
      holding: "You hold the seat of %1.", yourHand: "Your hand: tap a disk.",
      take: "Take the seat of %1", leave: "Leave the seat", taken: "taken by a phone",
      refusedTake: "That seat cannot be taken.", waiting: "Waiting for the player it concerns.",
    },
    de: {
      computer: "Computer", player: "Spieler %1",
      gameOver: "Spiel vorbei", randomizing: "Mischen", dealing: "Austeilen…",
      computerTurn: "Der Computer ist am Zug…", turn: "%1 ist am Zug…",
      computing: "Rechnen…", guessing: "Raten…", sleeping: "Schlafen…", flipping: "Umdrehen…",
      myHandOver: ["Meine Runde ist vorbei.\nIch bekomme %n Punkt.",
                   "Meine Runde ist vorbei.\nIch bekomme %n Punkte."],
      handOver: ["%1, deine Runde ist vorbei.\nDu bekommst %n Punkt.",
                 "%1, deine Runde ist vorbei.\nDu bekommst %n Punkte."],
      beer: "Spiel vorbei – DU ZAHLST DAS BIER!",
      total: "Stand: %1", totalNone: "Stand: ", ok: "OK",
      notDealt: "Scheibe %1, nicht ausgeteilt", shownNumber: "Scheibe %1, Zahl %2 sichtbar",
      hiddenFlippable: "Scheibe %1, Zahl verdeckt, wählbar", hidden: "Scheibe %1, Zahl verdeckt",
      odds: "%1, erwartete Strafpunkte %2, Chance auf eine Hand ohne Strafpunkte %3",
      percent: "%1\u00a0%",
      scores: "Punkte von %1: %2", none: "keine",
      connecting: "Verbindung zum Tisch…", closed: "Der Tisch ist für Telefone geschlossen.",
      lost: "Der Tisch ist nicht erreichbar. Neuer Versuch…",
      disks: "Scheiben", seats: "Plätze",
      watching: "Du schaust zu. Nimm einen benannten Platz, um ihn zu spielen.",
      holding: "Du hast den Platz von %1.", yourHand: "Deine Runde: tippe auf eine Scheibe.",
      take: "Platz von %1 nehmen", leave: "Platz freigeben", taken: "von einem Telefon besetzt",
      refusedTake: "Dieser Platz kann nicht genommen werden.",
      waiting: "Warten auf den Spieler, den es betrifft.",
    },
    fr: {
      computer: "Ordi", player: "Joueur %1",
      gameOver: "Partie terminée", randomizing: "Mélange", dealing: "Distribution…",
      computerTurn: "À l’ordinateur de jouer…", turn: "À %1 de jouer…",
      computing: "Calcul…", guessing: "Intuition…", sleeping: "Sieste…",
      flipping: "Retournement…",
      myHandOver: ["Mon tour est terminé.\nJe prends %n point.",
                   "Mon tour est terminé.\nJe prends %n points."],
      handOver: ["%1, ton tour est terminé.\nTu prends %n point.",
                 "%1, ton tour est terminé.\nTu prends %n points."],
      beer: "Partie terminée – C’EST TOI QUI PAIES LA BIÈRE\u00a0!",
      total: "Total\u00a0: %1", totalNone: "Total\u00a0: ", ok: "OK",
      notDealt: "Jeton %1, non distribué", shownNumber: "Jeton %1, nombre %2 visible",
      hiddenFlippable: "Jeton %1, nombre caché, jouable", hidden: "Jeton %1, nombre caché",
      odds: "%1, pénalité attendue %2, chance d’une main sans pénalité %3",
      percent: "%1\u00a0%",
      scores: "Scores de %1\u00a0: %2", none: "aucun",
      connecting: "Connexion à la table…", closed: "La table est fermée aux téléphones.",
      lost: "La table est injoignable. Nouvel essai…",
      disks: "Jetons", seats: "Places",
      watching: "Vous regardez. Prenez une place nommée pour la jouer.",
      holding: "Vous tenez la place de %1.", yourHand: "À vous : touchez un jeton.",
      take: "Prendre la place de %1", leave: "Quitter la place", taken: "prise par un téléphone",
      refusedTake: "Cette place ne peut pas être prise.",
      waiting: "En attente du joueur concerné.",
    },
    es: {
      computer: "Máquina", player: "Jugador %1",
      gameOver: "Fin de la partida", randomizing: "Barajando", dealing: "Repartiendo…",
      computerTurn: "Le toca a la máquina…", turn: "Le toca a %1…",
      computing: "Calculando…", guessing: "Adivinando…", sleeping: "Durmiendo…",
      flipping: "Volteando…",
      myHandOver: ["Se acabó mi turno.\nMe llevo %n punto.", "Se acabó mi turno.\nMe llevo %n puntos."],
      handOver: ["%1, se acabó tu turno.\nTe llevas %n punto.",
                 "%1, se acabó tu turno.\nTe llevas %n puntos."],
      beer: "Fin de la partida. ¡TE TOCA PAGAR LA CERVEZA!",
      total: "Total: %1", totalNone: "Total: ", ok: "Aceptar",
      notDealt: "Ficha %1, sin repartir", shownNumber: "Ficha %1, número %2 a la vista",
      hiddenFlippable: "Ficha %1, número oculto, disponible", hidden: "Ficha %1, número oculto",
      odds: "%1, penalización esperada %2, probabilidad de una mano sin penalización %3",
      percent: "%1\u00a0%",
      scores: "Puntos de %1: %2", none: "ninguno",
      connecting: "Conectando con la mesa…", closed: "La mesa está cerrada a los teléfonos.",
      lost: "No se llega a la mesa. Reintentando…",
      disks: "Fichas", seats: "Puestos",
      watching: "Estás mirando. Toma un puesto con nombre para jugarlo.",
      holding: "Tienes el puesto de %1.", yourHand: "Tu turno: toca una ficha.",
      take: "Tomar el puesto de %1", leave: "Dejar el puesto", taken: "ocupado por un teléfono",
      refusedTake: "Ese puesto no se puede tomar.",
      waiting: "Esperando al jugador al que atañe.",
    },
  };

  function chooseLanguage() {
    const wanted = navigator.languages && navigator.languages.length
      ? navigator.languages : [navigator.language || "en"];
    for (const tag of wanted) {
      const code = String(tag).toLowerCase().split("-")[0];
      if (Object.prototype.hasOwnProperty.call(TEXTS, code)) return code;
    }
    return "en";
  }

  const language = chooseLanguage();
  const T = TEXTS[language];
  document.documentElement.lang = language;

  // Fills %1, %2, %3 and %n in one pass, so that a name holding "%2" stays as typed.
  function fill(text, values) {
    return text.replace(/%([123n])/g, (whole, key) =>
      Object.prototype.hasOwnProperty.call(values, key) ? String(values[key]) : whole);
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
  let closedForGood = false;
  let retryMs = 1000;
  let lastHeard = Date.now();
  let keepAlive = null;

  // The address: http://host:port/<token>/; the phones' socket is on the
  // port the page was served with, under the same token.
  const token = location.pathname.split("/")[1] || "";
  const socketPort = document.querySelector('meta[name="tovlets-socket-port"]').content;
  const keyName = "tovlets-seat-" + token;

  function seatName(seat) {
    const s = table.seats[seat];
    if (s && s.named) return s.name;
    return seat === 0 ? T.computer : fill(T.player, { 1: seat });
  }

  function statusText() {
    const st = table.status;
    switch (st.kind) {
      case "gameOver": return T.gameOver;
      case "randomizing": return T.randomizing;
      case "dealing": return T.dealing;
      case "turn": return st.seat === 0 ? T.computerTurn : fill(T.turn, { 1: seatName(st.seat) });
      case "computing": return T.computing;
      case "guessing": return T.guessing;
      case "sleeping": return T.sleeping;
      case "flipping": return T.flipping;
      default: return "";
    }
  }

  function flippable(position) {
    return play.flippable.includes(position);
  }

  // --- the disks ---
  const slots = [];
  function span(className) {
    const element = document.createElement("span");
    element.className = className;
    return element;
  }
  function buildDisks() {
    const row = $("disks");
    row.setAttribute("aria-label", T.disks);
    for (let position = 1; position <= 5; ++position) {
      const slot = document.createElement("button");
      slot.type = "button";
      slot.className = "slot";
      slot.id = "disk-" + position;
      const disk = span("disk");
      disk.setAttribute("aria-hidden", "true");
      const number = span("number");
      const face = span("face");
      disk.append(number, face);
      // The disk's room keeps the desktop's proportions while it animates;
      // its odds go under it (the button's name says them to a screen reader).
      const room = span("disk-room");
      room.append(disk);
      const odds = span("odds");
      odds.setAttribute("aria-hidden", "true");
      const penalty = span("odds-penalty");
      const clean = span("odds-clean");
      odds.append(penalty, clean);
      slot.append(room, odds);
      slot.addEventListener("click", () => tapped(position));
      row.append(slot);
      slots.push({ slot, disk, number, face, penalty, clean });
    }
  }

  function showDisk(position) {
    const d = table.disks[position - 1];
    const view = slots[position - 1];
    if (!d || !view) return;
    view.disk.className = "disk " + d.state + (d.shown ? "" : " hidden");
    // The table's sizes are the desktop's pixels of a 129 by 114 disk.
    view.disk.style.width = Math.max(0, Math.min(100, d.width / 129 * 100)) + "%";
    view.disk.style.height = Math.max(0, Math.min(100, d.height / 114 * 100)) + "%";
    view.number.textContent = d.revealed && typeof d.number === "number" ? String(d.number) : "";
    view.face.textContent = d.face ? (d.mood === "smiling" ? "\u263a" : "\u2639") : "";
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
    $("disks").classList.toggle("with-odds", table.odds.length > 0);
    for (let position = 1; position <= 5; ++position) showDisk(position);
  }

  function tapped(position) {
    // Taps count only when the desktop says so; it judges them again.
    if (!play.mayFlip) return;
    send({ type: "flip", position });
  }

  // --- the seats ---
  function showSeats() {
    const list = $("seats");
    $("seats-heading").textContent = T.seats;
    list.replaceChildren();
    table.seats.forEach((s, seat) => {
      if (!s || !s.shown) return;
      const item = document.createElement("li");
      item.className = "seat";
      item.id = "seat-" + seat;
      if (table.status.kind === "turn" && table.status.seat === seat) item.classList.add("turn");
      if (mySeat !== 0 && seat === mySeat) item.classList.add("mine");  // a watcher holds none
      const name = document.createElement("span");
      name.className = "seat-name";
      name.textContent = seatName(seat);
      item.append(name);
      if (s.held) {
        const held = document.createElement("span");
        held.className = "seat-held";
        const mark = document.createElement("span");
        mark.className = "phone-mark";
        mark.setAttribute("aria-hidden", "true");
        held.append(mark, document.createTextNode(T.taken));
        item.append(held);
      }
      const scores = document.createElement("span");
      scores.className = "seat-scores";
      scores.textContent = fill(T.scores, { 1: seatName(seat), 2: s.scores.length ? s.scores.join(", ") : T.none });
      const total = document.createElement("span");
      total.className = "seat-total";
      total.textContent = s.total === null ? T.totalNone : fill(T.total, { 1: s.total });
      total.dataset.total = s.total === null ? "" : String(s.total);
      item.append(scores, total);
      if (seat >= 1 && s.named && !s.held && mySeat === 0) {
        const take = document.createElement("button");
        take.type = "button";
        take.className = "take";
        take.id = "take-" + seat;
        take.textContent = fill(T.take, { 1: seatName(seat) });
        take.addEventListener("click", () => send({ type: "take", seat }));
        item.append(take);
      }
      list.append(item);
    });
    const you = $("you");
    you.textContent = mySeat === 0 ? T.watching
      : fill(T.holding, { 1: seatName(mySeat) }) + (play.mayFlip ? " " + T.yourHand : "");
    const leave = $("leave");
    leave.hidden = mySeat === 0;
    leave.textContent = T.leave;
  }

  function showStatus() {
    $("status").textContent = statusText();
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
    const plural = message.points === 1 ? 0 : 1;
    if (message.subject === "gameOver") text = T.beer;
    else if (message.seat === 0) text = fill(T.myHandOver[plural], { n: message.points });
    else text = fill(T.handOver[plural], { 1: seatName(message.seat), n: message.points });
    $("box-text").textContent = text;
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
        retryMs = 1000;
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
        mySeat = m.seat;
        sessionStorage.setItem(keyName, m.key);
        sessionStorage.setItem(keyName + "-seat", String(m.seat));
        showSeats();
        showAllDisks();
        break;
      case "released":
        mySeat = 0;
        sessionStorage.removeItem(keyName);
        sessionStorage.removeItem(keyName + "-seat");
        showSeats();
        showAllDisks();
        break;
      case "refused":
        if (m.what === "rejoin") {
          sessionStorage.removeItem(keyName);
          sessionStorage.removeItem(keyName + "-seat");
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
        closedForGood = true;
        break;
      case "pong":
        break;
      default:
        break;
    }
  }

  function connect() {
    setConnection(T.connecting);
    socket = new WebSocket("ws://" + location.hostname + ":" + socketPort + "/" + token);
    socket.addEventListener("message", received);
    // A seat's key first: once the invitation is closed, it is the only way in.
    socket.addEventListener("open", () => {
      const key = sessionStorage.getItem(keyName);
      const seat = Number(sessionStorage.getItem(keyName + "-seat"));
      if (key && seat >= 1 && seat <= 5) send({ type: "rejoin", seat, key });
    });
    socket.addEventListener("close", () => {
      socket = null;
      if (closedForGood) {
        mySeat = 0;
        play = { mayFlip: false, flippable: [] };
        message = null;
        setConnection(T.closed);
        showAll();
        return;
      }
      // Asleep or off the Wi-Fi for a while: back to the seat by its key.
      setConnection(T.lost);
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 10000);
    });
    lastHeard = Date.now();
  }

  // One ping every 20 seconds keeps the desktop's idle limit away; a socket
  // that has heard nothing for 45 seconds is taken for lost.
  function keepAliveTick() {
    if (!socket || socket.readyState !== WebSocket.OPEN) return;
    if (Date.now() - lastHeard > 45000) {
      socket.close();
      return;
    }
    send({ type: "ping" });
  }

  $("box-ok").addEventListener("click", () => {
    if (message && message.mayConfirm) send({ type: "confirm" });
  });
  $("leave").addEventListener("click", () => send({ type: "leave" }));
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") keepAliveTick();
  });

  buildDisks();
  showAll();
  connect();
  keepAlive = setInterval(keepAliveTick, 20000);
})();
