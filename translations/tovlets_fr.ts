<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>tovlets::net::Page</name>
    <message>
        <source>Connecting to the table...</source>
        <translation>Connexion à la table…</translation>
    </message>
    <message>
        <source>The table is closed to phones.</source>
        <translation>La table est fermée aux téléphones.</translation>
    </message>
    <message>
        <source>Disks</source>
        <translation>Jetons</translation>
    </message>
    <message>
        <source>Seats</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>You are watching. Take a named seat to play it.</source>
        <translation>Vous regardez. Prenez une place nommée pour la jouer.</translation>
    </message>
    <message>
        <source>You hold the seat of %1.</source>
        <translation>Vous tenez la place de %1.</translation>
    </message>
    <message>
        <source>Your hand: tap a disk.</source>
        <translation>À vous : touchez un jeton.</translation>
    </message>
    <message>
        <source>Take the seat of %1</source>
        <translation>Prendre la place de %1</translation>
    </message>
    <message>
        <source>Leave the seat</source>
        <translation>Quitter la place</translation>
    </message>
    <message>
        <source>taken by a phone</source>
        <translation>prise par un téléphone</translation>
    </message>
    <message>
        <source>That seat cannot be taken.</source>
        <translation>Cette place ne peut pas être prise.</translation>
    </message>
    <message>
        <source>Waiting for the player it concerns.</source>
        <translation>En attente du joueur concerné.</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Reconnexion…</translation>
    </message>
    <message>
        <source>The table cannot be reached. Scan the desktop&apos;s new code to join again.</source>
        <translation>La table est injoignable. Scannez le nouveau code de l’ordinateur pour revenir.</translation>
    </message>
    <message>
        <source>The table has closed</source>
        <translation>La table a fermé</translation>
    </message>
    <message>
        <source>Your seat was freed</source>
        <translation>Votre place a été libérée</translation>
    </message>
    <message>
        <source>You buy the beer!</source>
        <translation>Vous payez la bière&#xa0;!</translation>
    </message>
    <message>
        <source>%1 buys the beer!</source>
        <translation>%1 paie la bière&#xa0;!</translation>
    </message>
    <message>
        <source>closed to phones</source>
        <translation>fermée aux téléphones</translation>
    </message>
    <message>
        <source>The desktop sent you away from your seat. It stays closed to phones until the desktop opens it again.</source>
        <translation>L&apos;ordinateur vous a renvoyé de votre place. Elle reste fermée aux téléphones jusqu&apos;à ce que l&apos;ordinateur la rouvre.</translation>
    </message>
    <message>
        <source>Running totals, hand by hand</source>
        <translation>Totaux cumulés, tour par tour</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::AboutBox</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Tovlets icon</source>
        <translation>Icône de Tovlets</translation>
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
        <translation>Copyright (C) 2026 Les auteurs de Tovlets</translation>
    </message>
    <message>
        <source>Free software - Enjoy</source>
        <translation>Logiciel libre – amuse-toi bien&#xa0;!</translation>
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
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to.</source>
        <translation>Impossible d’écrire dans le dossier %1.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2.</source>
        <translation>Impossible d’écrire le fichier %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole; the disk may be full.</source>
        <translation>Le fichier %1 n’a pas pu être écrit en entier&#xa0;; le disque est peut-être plein.</translation>
    </message>
    <message>
        <source>The beer tally in %1 cannot be read, and it cannot be set aside either, so it is left as it is. The games of this session are counted until the program ends.</source>
        <translation>Le compteur de bières dans %1 ne peut être ni lu ni mis de côté, il reste donc tel quel. Les parties de cette session sont comptées jusqu’à la fermeture du programme.</translation>
    </message>
    <message>
        <source>The beer tally in %1 was written by a newer version of Tovlets.</source>
        <translation>Le compteur de bières dans %1 a été écrit par une version plus récente de Tovlets.</translation>
    </message>
    <message>
        <source>The beer tally in %1 is damaged and cannot be read.</source>
        <translation>Le compteur de bières dans %1 est endommagé et ne peut pas être lu.</translation>
    </message>
    <message>
        <source>It has been kept as %1, and a new tally has been started.</source>
        <translation>Il a été conservé sous le nom %1, et un nouveau compteur a été commencé.</translation>
    </message>
    <message>
        <source>The beer tally cannot be saved. %1 The games of this session are counted until the program ends.</source>
        <translation>Le compteur de bières ne peut pas être enregistré. %1 Les parties de cette session sont comptées jusqu’à la fermeture du programme.</translation>
    </message>
    <message>
        <source>The beer tally in %1 cannot be read: %2. It is left as it is, and the games of this session are kept beside it until it can be read.</source>
        <translation>Le compteur de bières dans %1 ne peut pas être lu : %2. Il reste tel quel, et les parties de cette session sont conservées à côté jusqu’à ce qu’il puisse être lu.</translation>
    </message>
    <message>
        <source>The games not yet added to it, in %1, cannot be read or set aside.</source>
        <translation>Les parties pas encore ajoutées, dans %1, ne peuvent être ni lues ni mises de côté.</translation>
    </message>
    <message>
        <source>The games not yet added to the beer tally, in %1, cannot be read. They have been kept as %2.</source>
        <translation>Les parties pas encore ajoutées au compteur de bières, dans %1, ne peuvent pas être lues. Elles ont été conservées sous le nom %2.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::FaceWidget</name>
    <message>
        <source>Face %1, smiling</source>
        <translation>Visage %1, souriant</translation>
    </message>
    <message>
        <source>Face %1, frowning</source>
        <translation>Visage %1, renfrogné</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::InvitationWindow</name>
    <message>
        <source>Invite Players</source>
        <translation>Inviter des joueurs</translation>
    </message>
    <message>
        <source>Scan the code with a phone&apos;s camera, or open the address in its browser. Each player takes a named seat there and flips their own disks.</source>
        <translation>Scannez le code avec l’appareil photo d’un téléphone, ou ouvrez l’adresse dans son navigateur. Chaque joueur y prend une place nommée et retourne ses propres jetons.</translation>
    </message>
    <message>
        <source>QR code of the address</source>
        <translation>Code QR de l’adresse</translation>
    </message>
    <message>
        <source>No phone holds a seat yet.</source>
        <translation>Aucun téléphone ne tient encore de place.</translation>
    </message>
    <message>
        <source>Free Seat %1</source>
        <translation>Libérer la place %1</translation>
    </message>
    <message>
        <source>&amp;Stop Inviting</source>
        <translation>&amp;Arrêter d’inviter</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>%1: taken by a phone</source>
        <translation>%1&#xa0;: prise par un téléphone</translation>
    </message>
    <message>
        <source>%1: kept for its phone, which is away</source>
        <translation>%1&#xa0;: gardée pour son téléphone, absent pour l’instant</translation>
    </message>
    <message>
        <source>Free the seat of %1</source>
        <translation>Libérer la place de %1</translation>
    </message>
    <message>
        <source>For a trusted local network only: the address is not encrypted, and anyone who has it can join while this window is open.</source>
        <translation>Réseau local de confiance uniquement&#xa0;: l’adresse n’est pas chiffrée, et quiconque la connaît peut rejoindre la table tant que cette fenêtre est ouverte.</translation>
    </message>
    <message>
        <source>The address to open in a phone&apos;s browser</source>
        <translation>L’adresse à ouvrir dans le navigateur d’un téléphone</translation>
    </message>
    <message>
        <source>Copy &amp;Address</source>
        <translation>&amp;Copier l’adresse</translation>
    </message>
    <message>
        <source>&amp;Listen on:</source>
        <translation>Accessible &amp;sur&#xa0;:</translation>
    </message>
    <message>
        <source>Fixed &amp;ports:</source>
        <translation>&amp;Ports fixes&#xa0;:</translation>
    </message>
    <message>
        <source>Port of the page</source>
        <translation>Port de la page</translation>
    </message>
    <message>
        <source>and %1</source>
        <translation>et %1</translation>
    </message>
    <message>
        <source>The phones&apos; connection takes the next port, %1</source>
        <translation>La connexion des téléphones prend le port suivant, %1</translation>
    </message>
    <message>
        <source>Port %1 is in use by another program. Choose another port, or no fixed ports.</source>
        <translation>Le port %1 est utilisé par un autre programme. Choisissez un autre port, ou pas de ports fixes.</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones at %1.
%2</source>
        <translation>La table ne peut pas être ouverte aux téléphones à l’adresse %1.
%2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones: the part of Tovlets that serves them is missing (%1). Install Tovlets again.</source>
        <translation>La table ne peut pas être ouverte aux téléphones&#xa0;: la partie de Tovlets qui les sert est absente (%1). Réinstallez Tovlets.</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones: the part of Tovlets that serves them (%1) belongs to another version of Tovlets, as after an update. Quit Tovlets and start it again.</source>
        <translation>La table ne peut pas être ouverte aux téléphones&#xa0;: la partie de Tovlets qui les sert (%1) appartient à une autre version de Tovlets, comme après une mise à jour. Quittez Tovlets et relancez-le.</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones: the part of Tovlets that serves them (%1) cannot be loaded.
%2</source>
        <translation>La table ne peut pas être ouverte aux téléphones&#xa0;: la partie de Tovlets qui les sert (%1) ne peut pas être chargée.
%2</translation>
    </message>
    <message>
        <source>Open to phones</source>
        <translation>Ouverte aux téléphones</translation>
    </message>
    <message>
        <source>%1: closed to phones</source>
        <translation>%1&#xa0;: fermée aux téléphones</translation>
    </message>
    <message>
        <source>Open the seat of %1 to phones</source>
        <translation>Ouvrir la place de %1 aux téléphones</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::MainWindow</name>
    <message>
        <source>Tovlets for Windows</source>
        <translation>Tovlets pour Windows</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Change &amp;Humans</source>
        <translation>Changer les &amp;joueurs</translation>
    </message>
    <message>
        <source>&amp;Computer Plays</source>
        <translation>L’&amp;ordinateur joue</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Rules of the Game</source>
        <translation>&amp;Règles du jeu</translation>
    </message>
    <message>
        <source>&amp;Beer Tally...</source>
        <translation>&amp;Compteur de bières…</translation>
    </message>
    <message>
        <source>&amp;Fit Table to Window</source>
        <translation>&amp;Adapter la table à la fenêtre</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Son</translation>
    </message>
    <message>
        <source>Beer Tally</source>
        <translation>Compteur de bières</translation>
    </message>
    <message>
        <source>&amp;Invite Players...</source>
        <translation>&amp;Inviter des joueurs…</translation>
    </message>
    <message>
        <source>S&amp;top Inviting</source>
        <translation>&amp;Arrêter d’inviter</translation>
    </message>
    <message>
        <source>Sh&amp;rewd Computer</source>
        <translation>Ordinateur &amp;rusé</translation>
    </message>
    <message>
        <source>Show &amp;Odds</source>
        <translation>Afficher les &amp;probabilités</translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation>Plein é&amp;cran</translation>
    </message>
    <message>
        <source>&amp;Appearance</source>
        <translation>Appare&amp;nce</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;Système</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Clair</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>S&amp;ombre</translation>
    </message>
    <message>
        <source>&amp;High Contrast</source>
        <translation>Contraste &amp;élevé</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::PlayToBox</name>
    <message>
        <source>Play to</source>
        <translation>Limite</translation>
    </message>
    <message>
        <source>The total that loses the game, %1 to %2</source>
        <translation>Le total qui fait perdre la partie, de %1 à %2</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Augmenter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Diminuer</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::PlayersDialog</name>
    <message>
        <source>Human Players</source>
        <translation>Joueurs humains</translation>
    </message>
    <message>
        <source>Human %1:</source>
        <translation>Joueur %1&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::QtPlatform</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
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
        <translation>Tovlets pour Windows</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>the computer</source>
        <translation>l’ordi</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a seat&apos;s name and its total</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1, to %2</source>
        <comment>the seats with their totals, then the limit played to</comment>
        <translation>%1, jusqu’à %2</translation>
    </message>
    <message>
        <source>Continue the game you left on %1 (%2)?</source>
        <translation>Reprendre la partie quittée le %1 (%2)&#xa0;?</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::RulesFile</name>
    <message>
        <source>there is no such file</source>
        <translation>ce fichier n’existe pas</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>c’est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, far more than any rules text</source>
        <translation>il dépasse %1&#xa0;Mio, bien plus que n’importe quelles règles</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>il est vide</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>ce n’est pas du texte UTF-8</translation>
    </message>
    <message>
        <source>The rules of the game could not be read from %1: %2.</source>
        <translation>Impossible de lire les règles du jeu depuis %1&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::RulesWindow</name>
    <message>
        <source>Rules of the Game</source>
        <translation>Règles du jeu</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::SavedGame</name>
    <message>
        <source>the disk may be full</source>
        <translation>le disque est peut-être plein</translation>
    </message>
    <message>
        <source>The saved game in %1 cannot be read, and it cannot be set aside either, so it is left as it is. The game of this session is not kept.</source>
        <translation>La partie enregistrée dans %1 ne peut pas être lue, ni mise de côté&#xa0;; elle est laissée telle quelle. La partie de cette session n’est pas conservée.</translation>
    </message>
    <message>
        <source>The saved game in %1 was written by a newer version of Tovlets.</source>
        <translation>La partie enregistrée dans %1 a été écrite par une version plus récente de Tovlets.</translation>
    </message>
    <message>
        <source>The saved game in %1 is damaged and cannot be read.</source>
        <translation>La partie enregistrée dans %1 est endommagée et ne peut pas être lue.</translation>
    </message>
    <message>
        <source>It has been kept as %1, and a new game starts.</source>
        <translation>Elle a été conservée sous le nom %1, et une nouvelle partie commence.</translation>
    </message>
    <message>
        <source>The game under way cannot be kept in %1: %2.</source>
        <translation>La partie en cours ne peut pas être conservée dans %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The game under way cannot be kept: the folder %1 cannot be made.</source>
        <translation>La partie en cours ne peut pas être conservée&#xa0;: impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>The game under way cannot be kept: the folder %1 cannot be written to.</source>
        <translation>La partie en cours ne peut pas être conservée&#xa0;: impossible d’écrire dans le dossier %1.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::ScreenSaver</name>
    <message>
        <source>Players are at the table with their phones</source>
        <translation>Des joueurs sont à la table avec leurs téléphones</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TableTexts</name>
    <message>
        <source>Olive</source>
        <translation>olive</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Ordi</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Joueur %1</translation>
    </message>
    <message>
        <source>Game Over</source>
        <translation>Partie terminée</translation>
    </message>
    <message>
        <source>Randomizing</source>
        <translation>Mélange</translation>
    </message>
    <message>
        <source>Dealing...</source>
        <translation>Distribution…</translation>
    </message>
    <message>
        <source>It&apos;s Computer&apos;s turn...</source>
        <translation>À l’ordinateur de jouer…</translation>
    </message>
    <message>
        <source>It&apos;s %1&apos;s turn...</source>
        <translation>À %1 de jouer…</translation>
    </message>
    <message>
        <source>Computing...</source>
        <translation>Calcul…</translation>
    </message>
    <message>
        <source>Guessing...</source>
        <translation>Intuition…</translation>
    </message>
    <message>
        <source>Sleeping...</source>
        <translation>Sieste…</translation>
    </message>
    <message>
        <source>Flipping...</source>
        <translation>Retournement…</translation>
    </message>
    <message>
        <source>Game Over YOU BUY THE BEER !</source>
        <translation>Partie terminée – C’EST TOI QUI PAIES LA BIÈRE&#xa0;!</translation>
    </message>
    <message>
        <source>Specify the play to value first.</source>
        <translation>Indique d’abord une limite.</translation>
    </message>
    <message>
        <source>No Takers... Computer plays alone !</source>
        <translation>Pas d’amateurs… L’ordinateur joue tout seul&#xa0;!</translation>
    </message>
    <message>
        <source>Total : %1</source>
        <translation>Total&#xa0;: %1</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>Total&#xa0;: </translation>
    </message>
    <message>
        <source>Disk %1, not dealt</source>
        <translation>Jeton %1, non distribué</translation>
    </message>
    <message>
        <source>Disk %1, number %2 shown</source>
        <translation>Jeton %1, nombre %2 visible</translation>
    </message>
    <message>
        <source>Disk %1, number hidden, can be flipped</source>
        <translation>Jeton %1, nombre caché, jouable</translation>
    </message>
    <message>
        <source>Disk %1, number hidden</source>
        <translation>Jeton %1, nombre caché</translation>
    </message>
    <message>
        <source>%1 disk</source>
        <translation>Jeton %1</translation>
    </message>
    <message>
        <source>%1&apos;s scores: %2</source>
        <translation>Scores de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>%1&apos;s total</source>
        <translation>Total de %1</translation>
    </message>
    <message numerus="yes">
        <source>My hand is over. 
I got %n points.</source>
        <translation>
            <numerusform>Mon tour est terminé.
Je prends %n point.</numerusform>
            <numerusform>Mon tour est terminé.
Je prends %n points.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 your hand is over. 
You get %n points.</source>
        <translation>
            <numerusform>%1, ton tour est terminé.
Tu prends %n point.</numerusform>
            <numerusform>%1, ton tour est terminé.
Tu prends %n points.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1, expected penalty %2, chance of a clean hand %3</source>
        <translation>%1, pénalité attendue %2, chance d’un tour sans pénalité %3</translation>
    </message>
    <message>
        <source>Expected penalty: %1
Chance of a clean hand: %2</source>
        <translation>Pénalité attendue&#xa0;: %1
Chance d’un tour sans pénalité&#xa0;: %2</translation>
    </message>
    <message>
        <source>expected penalty</source>
        <translation>pénalité attendue</translation>
    </message>
    <message>
        <source>chance of a clean hand</source>
        <translation>chance d’un tour sans pénalité</translation>
    </message>
    <message>
        <source>Above the face: %1. Below it: %2.</source>
        <comment>the legend of the two figures on a disk</comment>
        <translation>Au-dessus du visage&#xa0;: %1. En dessous&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TableView</name>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>Total&#xa0;: </translation>
    </message>
    <message>
        <source>Play to:</source>
        <translation>Limite&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Jouer</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Humans</source>
        <translation>&amp;Humains</translation>
    </message>
    <message>
        <source>%1&apos;s seat is taken by a phone</source>
        <translation>La place de %1 est prise par un téléphone</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TallyPicture</name>
    <message>
        <source>Picture of the evening</source>
        <translation>Image de la soirée</translation>
    </message>
    <message>
        <source>No game under way.</source>
        <translation>Aucune partie en cours.</translation>
    </message>
    <message>
        <source>The last game, to %1:</source>
        <translation>La dernière partie, en %1&#xa0;:</translation>
    </message>
    <message>
        <source>This game, to %1:</source>
        <translation>Cette partie, en %1&#xa0;:</translation>
    </message>
    <message>
        <source>%1 %2 after hand %3</source>
        <translation>%1 %2 après le tour %3</translation>
    </message>
    <message>
        <source>%1 buys the beer.</source>
        <translation>%1 paie la bière.</translation>
    </message>
    <message>
        <source>No beer bought yet.</source>
        <translation>Aucune bière payée pour l’instant.</translation>
    </message>
    <message>
        <source>Beers bought, every evening: %1.</source>
        <translation>Bières payées, toutes soirées&#xa0;: %1.</translation>
    </message>
    <message>
        <source>No game under way</source>
        <translation>Aucune partie en cours</translation>
    </message>
    <message>
        <source>Game over: %1 buys the beer</source>
        <translation>Partie terminée&#xa0;: %1 paie la bière</translation>
    </message>
    <message>
        <source>This game</source>
        <translation>Cette partie</translation>
    </message>
    <message>
        <source>hands</source>
        <translation>tours</translation>
    </message>
    <message>
        <source>Play to %1</source>
        <translation>Limite %1</translation>
    </message>
    <message>
        <source>Beers bought, every evening</source>
        <translation>Bières payées, toutes soirées</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>The picture could not be encoded.</source>
        <translation>L’image n’a pas pu être encodée.</translation>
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
        <translation>Compteur de bières</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Beers Bought</source>
        <translation>Bières payées</translation>
    </message>
    <message>
        <source>Games Played</source>
        <translation>Parties jouées</translation>
    </message>
    <message>
        <source>Hands Played</source>
        <translation>Tours joués</translation>
    </message>
    <message>
        <source>Average Penalty</source>
        <translation>Pénalité moyenne</translation>
    </message>
    <message>
        <source>Beer tally</source>
        <translation>Compteur de bières</translation>
    </message>
    <message>
        <source>No game has reached game over yet.
Every finished game and every hand will be counted here.</source>
        <translation>Aucune partie n’est encore terminée.
Chaque partie terminée et chaque tour seront comptés ici.</translation>
    </message>
    <message>
        <source>&amp;Reset Tally</source>
        <translation>&amp;Remettre à zéro</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Reset the beer tally?

The games, beers and hands of every player will be forgotten.</source>
        <translation>Remettre le compteur de bières à zéro&#xa0;?

Les parties, bières et tours de tous les joueurs seront oubliés.</translation>
    </message>
    <message>
        <source>&amp;Save Picture...</source>
        <translation>&amp;Enregistrer l’image...</translation>
    </message>
    <message>
        <source>tovlets-evening-%1.png</source>
        <translation>tovlets-soiree-%1.png</translation>
    </message>
    <message>
        <source>Save Picture</source>
        <translation>Enregistrer l’image</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1:
%2</source>
        <translation>L’image n’a pas pu être enregistrée sous %1&#xa0;:
%2</translation>
    </message>
</context>
</TS>
