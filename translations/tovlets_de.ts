<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>tovlets::net::Page</name>
    <message>
        <source>Connecting to the table...</source>
        <translation>Verbindung zum Tisch…</translation>
    </message>
    <message>
        <source>The table is closed to phones.</source>
        <translation>Der Tisch ist für Telefone geschlossen.</translation>
    </message>
    <message>
        <source>Disks</source>
        <translation>Scheiben</translation>
    </message>
    <message>
        <source>Seats</source>
        <translation>Plätze</translation>
    </message>
    <message>
        <source>You are watching. Take a named seat to play it.</source>
        <translation>Du schaust zu. Nimm einen benannten Platz, um ihn zu spielen.</translation>
    </message>
    <message>
        <source>You hold the seat of %1.</source>
        <translation>Du hast den Platz von %1.</translation>
    </message>
    <message>
        <source>Your hand: tap a disk.</source>
        <translation>Deine Runde: tippe auf eine Scheibe.</translation>
    </message>
    <message>
        <source>Take the seat of %1</source>
        <translation>Platz von %1 nehmen</translation>
    </message>
    <message>
        <source>Leave the seat</source>
        <translation>Platz freigeben</translation>
    </message>
    <message>
        <source>taken by a phone</source>
        <translation>von einem Telefon besetzt</translation>
    </message>
    <message>
        <source>That seat cannot be taken.</source>
        <translation>Dieser Platz kann nicht genommen werden.</translation>
    </message>
    <message>
        <source>Waiting for the player it concerns.</source>
        <translation>Warten auf den Spieler, den es betrifft.</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Verbindung wird wiederhergestellt…</translation>
    </message>
    <message>
        <source>The table cannot be reached. Scan the desktop&apos;s new code to join again.</source>
        <translation>Der Tisch ist nicht erreichbar. Scanne den neuen Code des Rechners, um wieder mitzuspielen.</translation>
    </message>
    <message>
        <source>The table has closed</source>
        <translation>Der Tisch wurde geschlossen</translation>
    </message>
    <message>
        <source>Your seat was freed</source>
        <translation>Dein Platz wurde freigegeben</translation>
    </message>
    <message>
        <source>You buy the beer!</source>
        <translation>Du zahlst das Bier!</translation>
    </message>
    <message>
        <source>%1 buys the beer!</source>
        <translation>%1 zahlt das Bier!</translation>
    </message>
    <message>
        <source>closed to phones</source>
        <translation>für Telefone geschlossen</translation>
    </message>
    <message>
        <source>The desktop sent you away from your seat. It stays closed to phones until the desktop opens it again.</source>
        <translation>Der Rechner hat dich von deinem Platz geschickt. Er bleibt für Telefone geschlossen, bis der Rechner ihn wieder öffnet.</translation>
    </message>
    <message>
        <source>Running totals, hand by hand</source>
        <translation>Punktestand Runde für Runde</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::AboutBox</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Tovlets icon</source>
        <translation>Tovlets-Symbol</translation>
    </message>
    <message>
        <source>Tovlets</source>
        <translation>Tovlets</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Tovlets developers</source>
        <translation>Copyright (C) 2026 Die Tovlets-Entwickler</translation>
    </message>
    <message>
        <source>Free software - Enjoy</source>
        <translation>Freie Software – viel Spaß!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::BeerTally</name>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole; the disk may be full.</source>
        <translation>Die Datei %1 konnte nicht vollständig geschrieben werden; vielleicht ist der Datenträger voll.</translation>
    </message>
    <message>
        <source>The beer tally in %1 cannot be read, and it cannot be set aside either, so it is left as it is. The games of this session are counted until the program ends.</source>
        <translation>Die Bierliste in %1 kann weder gelesen noch beiseitegelegt werden, deshalb bleibt sie, wie sie ist. Die Spiele dieser Sitzung werden gezählt, bis das Programm endet.</translation>
    </message>
    <message>
        <source>The beer tally in %1 was written by a newer version of Tovlets.</source>
        <translation>Die Bierliste in %1 stammt von einer neueren Version von Tovlets.</translation>
    </message>
    <message>
        <source>The beer tally in %1 is damaged and cannot be read.</source>
        <translation>Die Bierliste in %1 ist beschädigt und kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>It has been kept as %1, and a new tally has been started.</source>
        <translation>Sie wurde als %1 aufbewahrt, und eine neue Bierliste wurde angelegt.</translation>
    </message>
    <message>
        <source>The beer tally cannot be saved. %1 The games of this session are counted until the program ends.</source>
        <translation>Die Bierliste kann nicht gespeichert werden. %1 Die Spiele dieser Sitzung werden gezählt, bis das Programm endet.</translation>
    </message>
    <message>
        <source>The beer tally in %1 cannot be read: %2. It is left as it is, and the games of this session are kept beside it until it can be read.</source>
        <translation>Die Bierliste in %1 kann nicht gelesen werden: %2. Sie bleibt, wie sie ist, und die Spiele dieser Sitzung werden daneben aufbewahrt, bis sie gelesen werden kann.</translation>
    </message>
    <message>
        <source>The games not yet added to it, in %1, cannot be read or set aside.</source>
        <translation>Die noch nicht eingetragenen Spiele in %1 können weder gelesen noch beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>The games not yet added to the beer tally, in %1, cannot be read. They have been kept as %2.</source>
        <translation>Die noch nicht in die Bierliste eingetragenen Spiele in %1 können nicht gelesen werden. Sie wurden als %2 aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::FaceWidget</name>
    <message>
        <source>Face %1, smiling</source>
        <translation>Gesicht %1, lächelnd</translation>
    </message>
    <message>
        <source>Face %1, frowning</source>
        <translation>Gesicht %1, missmutig</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::InvitationWindow</name>
    <message>
        <source>Invite Players</source>
        <translation>Spieler einladen</translation>
    </message>
    <message>
        <source>Scan the code with a phone&apos;s camera, or open the address in its browser. Each player takes a named seat there and flips their own disks.</source>
        <translation>Scanne den Code mit der Kamera eines Telefons oder öffne die Adresse in seinem Browser. Jeder Spieler nimmt dort einen benannten Platz und dreht seine eigenen Scheiben um.</translation>
    </message>
    <message>
        <source>QR code of the address</source>
        <translation>QR-Code der Adresse</translation>
    </message>
    <message>
        <source>No phone holds a seat yet.</source>
        <translation>Noch hat kein Telefon einen Platz.</translation>
    </message>
    <message>
        <source>Free Seat %1</source>
        <translation>Platz %1 freigeben</translation>
    </message>
    <message>
        <source>&amp;Stop Inviting</source>
        <translation>Einladen &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>%1: taken by a phone</source>
        <translation>%1: von einem Telefon besetzt</translation>
    </message>
    <message>
        <source>%1: kept for its phone, which is away</source>
        <translation>%1: für sein Telefon freigehalten, das gerade weg ist</translation>
    </message>
    <message>
        <source>Free the seat of %1</source>
        <translation>Platz von %1 freigeben</translation>
    </message>
    <message>
        <source>For a trusted local network only: the address is not encrypted, and anyone who has it can join while this window is open.</source>
        <translation>Nur für ein vertrauenswürdiges lokales Netz: Die Adresse ist nicht verschlüsselt, und wer sie hat, kann beitreten, solange dieses Fenster offen ist.</translation>
    </message>
    <message>
        <source>The address to open in a phone&apos;s browser</source>
        <translation>Die Adresse, die im Browser eines Telefons zu öffnen ist</translation>
    </message>
    <message>
        <source>Copy &amp;Address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Listen on:</source>
        <translation>Erreichbar &amp;unter:</translation>
    </message>
    <message>
        <source>Fixed &amp;ports:</source>
        <translation>Feste &amp;Ports:</translation>
    </message>
    <message>
        <source>Port of the page</source>
        <translation>Port der Seite</translation>
    </message>
    <message>
        <source>and %1</source>
        <translation>und %1</translation>
    </message>
    <message>
        <source>The phones&apos; connection takes the next port, %1</source>
        <translation>Die Verbindung der Telefone nimmt den nächsten Port, %1</translation>
    </message>
    <message>
        <source>Port %1 is in use by another program. Choose another port, or no fixed ports.</source>
        <translation>Port %1 wird von einem anderen Programm belegt. Wähle einen anderen Port oder keine festen Ports.</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones at %1.
%2</source>
        <translation>Der Tisch kann unter %1 nicht für Telefone geöffnet werden.
%2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones: the part of Tovlets that serves them is missing (%1). Install Tovlets again.</source>
        <translation>Der Tisch kann nicht für Telefone geöffnet werden: Der Teil von Tovlets, der sie bedient, fehlt (%1). Installiere Tovlets neu.</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones: the part of Tovlets that serves them (%1) belongs to another version of Tovlets, as after an update. Quit Tovlets and start it again.</source>
        <translation>Der Tisch kann nicht für Telefone geöffnet werden: Der Teil von Tovlets, der sie bedient (%1), gehört zu einer anderen Version von Tovlets, wie nach einer Aktualisierung. Beende Tovlets und starte es neu.</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones: the part of Tovlets that serves them (%1) cannot be loaded.
%2</source>
        <translation>Der Tisch kann nicht für Telefone geöffnet werden: Der Teil von Tovlets, der sie bedient (%1), kann nicht geladen werden.
%2</translation>
    </message>
    <message>
        <source>Open to phones</source>
        <translation>Für Telefone offen</translation>
    </message>
    <message>
        <source>%1: closed to phones</source>
        <translation>%1: für Telefone geschlossen</translation>
    </message>
    <message>
        <source>Open the seat of %1 to phones</source>
        <translation>Den Platz von %1 für Telefone öffnen</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::MainWindow</name>
    <message>
        <source>Tovlets for Windows</source>
        <translation>Tovlets für Windows</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Change &amp;Humans</source>
        <translation>&amp;Spieler ändern</translation>
    </message>
    <message>
        <source>&amp;Computer Plays</source>
        <translation>&amp;Computer spielt mit</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Rules of the Game</source>
        <translation>&amp;Spielregeln</translation>
    </message>
    <message>
        <source>&amp;Beer Tally...</source>
        <translation>Bier&amp;liste…</translation>
    </message>
    <message>
        <source>&amp;Fit Table to Window</source>
        <translation>Tisch an &amp;Fenster anpassen</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Ton</translation>
    </message>
    <message>
        <source>Beer Tally</source>
        <translation>Bierliste</translation>
    </message>
    <message>
        <source>&amp;Invite Players...</source>
        <translation>Spieler &amp;einladen…</translation>
    </message>
    <message>
        <source>S&amp;top Inviting</source>
        <translation>Einladen &amp;stoppen</translation>
    </message>
    <message>
        <source>Sh&amp;rewd Computer</source>
        <translation>&amp;Gewitzter Computer</translation>
    </message>
    <message>
        <source>Show &amp;Odds</source>
        <translation>&amp;Quoten zeigen</translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>&amp;Appearance</source>
        <translation>&amp;Darstellung</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Hell</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>&amp;High Contrast</source>
        <translation>Hoher &amp;Kontrast</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::PlayToBox</name>
    <message>
        <source>Play to</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>The total that loses the game, %1 to %2</source>
        <translation>Der Punktestand, bei dem man verliert, %1 bis %2</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Verringern</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::PlayersDialog</name>
    <message>
        <source>Human Players</source>
        <translation>Mitspieler</translation>
    </message>
    <message>
        <source>Human %1:</source>
        <translation>Spieler %1:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::QtPlatform</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::ResumeBox</name>
    <message>
        <source>Tovlets for Windows</source>
        <translation>Tovlets für Windows</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>the computer</source>
        <translation>der Computer</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a seat&apos;s name and its total</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1, to %2</source>
        <comment>the seats with their totals, then the limit played to</comment>
        <translation>%1, bis %2</translation>
    </message>
    <message>
        <source>Continue the game you left on %1 (%2)?</source>
        <translation>Das Spiel fortsetzen, das am %1 verlassen wurde (%2)?</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::RulesFile</name>
    <message>
        <source>there is no such file</source>
        <translation>Diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>Das ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>Das ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, far more than any rules text</source>
        <translation>Sie ist größer als %1 MiB, weit mehr als jeder Regeltext</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>Sie ist leer</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>Sie enthält keinen UTF-8-Text</translation>
    </message>
    <message>
        <source>The rules of the game could not be read from %1: %2.</source>
        <translation>Die Spielregeln konnten nicht aus %1 gelesen werden: %2.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::RulesWindow</name>
    <message>
        <source>Rules of the Game</source>
        <translation>Spielregeln</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::SavedGame</name>
    <message>
        <source>the disk may be full</source>
        <translation>der Datenträger ist vielleicht voll</translation>
    </message>
    <message>
        <source>The saved game in %1 cannot be read, and it cannot be set aside either, so it is left as it is. The game of this session is not kept.</source>
        <translation>Das gespeicherte Spiel in %1 kann nicht gelesen und auch nicht beiseitegelegt werden; es bleibt, wie es ist. Das Spiel dieser Sitzung wird nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>The saved game in %1 was written by a newer version of Tovlets.</source>
        <translation>Das gespeicherte Spiel in %1 stammt von einer neueren Version von Tovlets.</translation>
    </message>
    <message>
        <source>The saved game in %1 is damaged and cannot be read.</source>
        <translation>Das gespeicherte Spiel in %1 ist beschädigt und kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>It has been kept as %1, and a new game starts.</source>
        <translation>Es wurde als %1 aufbewahrt, und ein neues Spiel beginnt.</translation>
    </message>
    <message>
        <source>The game under way cannot be kept in %1: %2.</source>
        <translation>Das laufende Spiel kann nicht in %1 aufbewahrt werden: %2.</translation>
    </message>
    <message>
        <source>The game under way cannot be kept: the folder %1 cannot be made.</source>
        <translation>Das laufende Spiel kann nicht aufbewahrt werden: Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The game under way cannot be kept: the folder %1 cannot be written to.</source>
        <translation>Das laufende Spiel kann nicht aufbewahrt werden: In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::ScreenSaver</name>
    <message>
        <source>Players are at the table with their phones</source>
        <translation>Spieler sitzen mit ihren Telefonen am Tisch</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TableTexts</name>
    <message>
        <source>Olive</source>
        <translation>Olivgrüne</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grüne</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelbe</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Graue</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rote</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Spieler %1</translation>
    </message>
    <message>
        <source>Game Over</source>
        <translation>Spiel vorbei</translation>
    </message>
    <message>
        <source>Randomizing</source>
        <translation>Mischen</translation>
    </message>
    <message>
        <source>Dealing...</source>
        <translation>Austeilen…</translation>
    </message>
    <message>
        <source>It&apos;s Computer&apos;s turn...</source>
        <translation>Der Computer ist am Zug…</translation>
    </message>
    <message>
        <source>It&apos;s %1&apos;s turn...</source>
        <translation>%1 ist am Zug…</translation>
    </message>
    <message>
        <source>Computing...</source>
        <translation>Rechnen…</translation>
    </message>
    <message>
        <source>Guessing...</source>
        <translation>Raten…</translation>
    </message>
    <message>
        <source>Sleeping...</source>
        <translation>Schlafen…</translation>
    </message>
    <message>
        <source>Flipping...</source>
        <translation>Umdrehen…</translation>
    </message>
    <message>
        <source>Game Over YOU BUY THE BEER !</source>
        <translation>Spiel vorbei – DU ZAHLST DAS BIER!</translation>
    </message>
    <message>
        <source>Specify the play to value first.</source>
        <translation>Gib zuerst ein Limit ein.</translation>
    </message>
    <message>
        <source>No Takers... Computer plays alone !</source>
        <translation>Keiner traut sich … Der Computer spielt allein!</translation>
    </message>
    <message>
        <source>Total : %1</source>
        <translation>Stand: %1</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>Stand: </translation>
    </message>
    <message>
        <source>Disk %1, not dealt</source>
        <translation>Scheibe %1, nicht ausgeteilt</translation>
    </message>
    <message>
        <source>Disk %1, number %2 shown</source>
        <translation>Scheibe %1, Zahl %2 sichtbar</translation>
    </message>
    <message>
        <source>Disk %1, number hidden, can be flipped</source>
        <translation>Scheibe %1, Zahl verdeckt, wählbar</translation>
    </message>
    <message>
        <source>Disk %1, number hidden</source>
        <translation>Scheibe %1, Zahl verdeckt</translation>
    </message>
    <message>
        <source>%1 disk</source>
        <translation>%1 Scheibe</translation>
    </message>
    <message>
        <source>%1&apos;s scores: %2</source>
        <translation>Punkte von %1: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>%1&apos;s total</source>
        <translation>Punktestand von %1</translation>
    </message>
    <message numerus="yes">
        <source>My hand is over. 
I got %n points.</source>
        <translation>
            <numerusform>Meine Runde ist vorbei.
Ich bekomme %n Punkt.</numerusform>
            <numerusform>Meine Runde ist vorbei.
Ich bekomme %n Punkte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 your hand is over. 
You get %n points.</source>
        <translation>
            <numerusform>%1, deine Runde ist vorbei.
Du bekommst %n Punkt.</numerusform>
            <numerusform>%1, deine Runde ist vorbei.
Du bekommst %n Punkte.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1, expected penalty %2, chance of a clean hand %3</source>
        <translation>%1, erwartete Strafpunkte %2, Chance auf eine Runde ohne Strafpunkte %3</translation>
    </message>
    <message>
        <source>Expected penalty: %1
Chance of a clean hand: %2</source>
        <translation>Erwartete Strafpunkte: %1
Chance auf eine Runde ohne Strafpunkte: %2</translation>
    </message>
    <message>
        <source>expected penalty</source>
        <translation>erwartete Strafpunkte</translation>
    </message>
    <message>
        <source>chance of a clean hand</source>
        <translation>Chance auf eine Runde ohne Strafpunkte</translation>
    </message>
    <message>
        <source>Above the face: %1. Below it: %2.</source>
        <comment>the legend of the two figures on a disk</comment>
        <translation>Über dem Gesicht: %1. Darunter: %2.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TableView</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>Stand: </translation>
    </message>
    <message>
        <source>Play to:</source>
        <translation>Limit:</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Los</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Ende</translation>
    </message>
    <message>
        <source>&amp;Humans</source>
        <translation>&amp;Spieler</translation>
    </message>
    <message>
        <source>%1&apos;s seat is taken by a phone</source>
        <translation>Der Platz von %1 ist von einem Telefon besetzt</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TallyPicture</name>
    <message>
        <source>Picture of the evening</source>
        <translation>Bild des Abends</translation>
    </message>
    <message>
        <source>No game under way.</source>
        <translation>Kein Spiel im Gange.</translation>
    </message>
    <message>
        <source>The last game, to %1:</source>
        <translation>Das letzte Spiel, bis %1:</translation>
    </message>
    <message>
        <source>This game, to %1:</source>
        <translation>Dieses Spiel, bis %1:</translation>
    </message>
    <message>
        <source>%1 %2 after hand %3</source>
        <translation>%1 %2 nach Runde %3</translation>
    </message>
    <message>
        <source>%1 buys the beer.</source>
        <translation>%1 zahlt das Bier.</translation>
    </message>
    <message>
        <source>No beer bought yet.</source>
        <translation>Noch kein Bier gezahlt.</translation>
    </message>
    <message>
        <source>Beers bought, every evening: %1.</source>
        <translation>Biere gezahlt, alle Abende: %1.</translation>
    </message>
    <message>
        <source>No game under way</source>
        <translation>Kein Spiel im Gange</translation>
    </message>
    <message>
        <source>Game over: %1 buys the beer</source>
        <translation>Spiel vorbei: %1 zahlt das Bier</translation>
    </message>
    <message>
        <source>This game</source>
        <translation>Dieses Spiel</translation>
    </message>
    <message>
        <source>hands</source>
        <translation>Runden</translation>
    </message>
    <message>
        <source>Play to %1</source>
        <translation>Limit %1</translation>
    </message>
    <message>
        <source>Beers bought, every evening</source>
        <translation>Biere gezahlt, alle Abende</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>The picture could not be encoded.</source>
        <translation>Das Bild konnte nicht kodiert werden.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a name and the beers it bought</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TallyWindow</name>
    <message>
        <source>Beer Tally</source>
        <translation>Bierliste</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Beers Bought</source>
        <translation>Biere gezahlt</translation>
    </message>
    <message>
        <source>Games Played</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Hands Played</source>
        <translation>Runden</translation>
    </message>
    <message>
        <source>Average Penalty</source>
        <translation>Strafe im Schnitt</translation>
    </message>
    <message>
        <source>Beer tally</source>
        <translation>Bierliste</translation>
    </message>
    <message>
        <source>No game has reached game over yet.
Every finished game and every hand will be counted here.</source>
        <translation>Noch ist kein Spiel zu Ende.
Jedes beendete Spiel und jede Runde wird hier gezählt.</translation>
    </message>
    <message>
        <source>&amp;Reset Tally</source>
        <translation>Liste &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Reset the beer tally?

The games, beers and hands of every player will be forgotten.</source>
        <translation>Bierliste zurücksetzen?

Spiele, Biere und Runden aller Spieler werden vergessen.</translation>
    </message>
    <message>
        <source>&amp;Save Picture...</source>
        <translation>Bild s&amp;peichern...</translation>
    </message>
    <message>
        <source>tovlets-evening-%1.png</source>
        <translation>tovlets-abend-%1.png</translation>
    </message>
    <message>
        <source>Save Picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1:
%2</source>
        <translation>Das Bild konnte nicht als %1 gespeichert werden:
%2</translation>
    </message>
</context>
</TS>
