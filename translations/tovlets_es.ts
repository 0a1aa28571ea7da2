<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>tovlets::net::Page</name>
    <message>
        <source>Connecting to the table...</source>
        <translation>Conectando con la mesa…</translation>
    </message>
    <message>
        <source>The table is closed to phones.</source>
        <translation>La mesa está cerrada a los teléfonos.</translation>
    </message>
    <message>
        <source>Disks</source>
        <translation>Fichas</translation>
    </message>
    <message>
        <source>Seats</source>
        <translation>Puestos</translation>
    </message>
    <message>
        <source>You are watching. Take a named seat to play it.</source>
        <translation>Estás mirando. Toma un puesto con nombre para jugarlo.</translation>
    </message>
    <message>
        <source>You hold the seat of %1.</source>
        <translation>Tienes el puesto de %1.</translation>
    </message>
    <message>
        <source>Your hand: tap a disk.</source>
        <translation>Tu turno: toca una ficha.</translation>
    </message>
    <message>
        <source>Take the seat of %1</source>
        <translation>Tomar el puesto de %1</translation>
    </message>
    <message>
        <source>Leave the seat</source>
        <translation>Dejar el puesto</translation>
    </message>
    <message>
        <source>taken by a phone</source>
        <translation>ocupado por un teléfono</translation>
    </message>
    <message>
        <source>That seat cannot be taken.</source>
        <translation>Ese puesto no se puede tomar.</translation>
    </message>
    <message>
        <source>Waiting for the player it concerns.</source>
        <translation>Esperando al jugador al que atañe.</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Reconectando…</translation>
    </message>
    <message>
        <source>The table cannot be reached. Scan the desktop&apos;s new code to join again.</source>
        <translation>No se puede llegar a la mesa. Escanea el nuevo código del ordenador para volver a unirte.</translation>
    </message>
    <message>
        <source>The table has closed</source>
        <translation>La mesa se ha cerrado</translation>
    </message>
    <message>
        <source>Your seat was freed</source>
        <translation>Tu puesto se ha liberado</translation>
    </message>
    <message>
        <source>You buy the beer!</source>
        <translation>¡Te toca pagar la cerveza!</translation>
    </message>
    <message>
        <source>%1 buys the beer!</source>
        <translation>¡A %1 le toca pagar la cerveza!</translation>
    </message>
    <message>
        <source>closed to phones</source>
        <translation>cerrado a los teléfonos</translation>
    </message>
    <message>
        <source>The desktop sent you away from your seat. It stays closed to phones until the desktop opens it again.</source>
        <translation>El ordenador te ha echado de tu asiento. Queda cerrado a los teléfonos hasta que el ordenador lo abra de nuevo.</translation>
    </message>
    <message>
        <source>Running totals, hand by hand</source>
        <translation>Totales acumulados, turno a turno</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::AboutBox</name>
    <message>
        <source>About</source>
        <translation>Acerca de Tovlets</translation>
    </message>
    <message>
        <source>Tovlets icon</source>
        <translation>Icono de Tovlets</translation>
    </message>
    <message>
        <source>Tovlets</source>
        <translation>Tovlets</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Versión 1.0</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Tovlets developers</source>
        <translation>Copyright (C) 2026 Los autores de Tovlets</translation>
    </message>
    <message>
        <source>Free software - Enjoy</source>
        <translation>Software libre. ¡Que lo disfrutes!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::BeerTally</name>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to.</source>
        <translation>No se puede escribir en la carpeta %1.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2.</source>
        <translation>No se puede escribir el archivo %1: %2.</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole; the disk may be full.</source>
        <translation>No se ha podido escribir el archivo %1 entero; puede que el disco esté lleno.</translation>
    </message>
    <message>
        <source>The beer tally in %1 cannot be read, and it cannot be set aside either, so it is left as it is. The games of this session are counted until the program ends.</source>
        <translation>La cuenta de cervezas de %1 no se puede leer ni apartar, así que se deja como está. Las partidas de esta sesión se cuentan hasta que se cierre el programa.</translation>
    </message>
    <message>
        <source>The beer tally in %1 was written by a newer version of Tovlets.</source>
        <translation>La cuenta de cervezas de %1 la escribió una versión más reciente de Tovlets.</translation>
    </message>
    <message>
        <source>The beer tally in %1 is damaged and cannot be read.</source>
        <translation>La cuenta de cervezas de %1 está dañada y no se puede leer.</translation>
    </message>
    <message>
        <source>It has been kept as %1, and a new tally has been started.</source>
        <translation>Se ha guardado como %1 y se ha empezado una cuenta nueva.</translation>
    </message>
    <message>
        <source>The beer tally cannot be saved. %1 The games of this session are counted until the program ends.</source>
        <translation>No se puede guardar la cuenta de cervezas. %1 Las partidas de esta sesión se cuentan hasta que se cierre el programa.</translation>
    </message>
    <message>
        <source>The beer tally in %1 cannot be read: %2. It is left as it is, and the games of this session are kept beside it until it can be read.</source>
        <translation>La cuenta de cervezas de %1 no se puede leer: %2. Se deja como está, y las partidas de esta sesión se guardan a su lado hasta que se pueda leer.</translation>
    </message>
    <message>
        <source>The games not yet added to it, in %1, cannot be read or set aside.</source>
        <translation>Las partidas aún no añadidas, en %1, no se pueden leer ni apartar.</translation>
    </message>
    <message>
        <source>The games not yet added to the beer tally, in %1, cannot be read. They have been kept as %2.</source>
        <translation>Las partidas aún no añadidas a la cuenta de cervezas, en %1, no se pueden leer. Se han guardado como %2.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::FaceWidget</name>
    <message>
        <source>Face %1, smiling</source>
        <translation>Cara %1, sonriente</translation>
    </message>
    <message>
        <source>Face %1, frowning</source>
        <translation>Cara %1, enfadada</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::InvitationWindow</name>
    <message>
        <source>Invite Players</source>
        <translation>Invitar jugadores</translation>
    </message>
    <message>
        <source>Scan the code with a phone&apos;s camera, or open the address in its browser. Each player takes a named seat there and flips their own disks.</source>
        <translation>Escanea el código con la cámara de un teléfono o abre la dirección en su navegador. Cada jugador toma allí un puesto con nombre y voltea sus propias fichas.</translation>
    </message>
    <message>
        <source>QR code of the address</source>
        <translation>Código QR de la dirección</translation>
    </message>
    <message>
        <source>No phone holds a seat yet.</source>
        <translation>Ningún teléfono tiene aún un puesto.</translation>
    </message>
    <message>
        <source>Free Seat %1</source>
        <translation>Liberar el puesto %1</translation>
    </message>
    <message>
        <source>&amp;Stop Inviting</source>
        <translation>&amp;Dejar de invitar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>%1: taken by a phone</source>
        <translation>%1: ocupado por un teléfono</translation>
    </message>
    <message>
        <source>%1: kept for its phone, which is away</source>
        <translation>%1: reservado para su teléfono, que no está</translation>
    </message>
    <message>
        <source>Free the seat of %1</source>
        <translation>Liberar el puesto de %1</translation>
    </message>
    <message>
        <source>For a trusted local network only: the address is not encrypted, and anyone who has it can join while this window is open.</source>
        <translation>Solo para una red local de confianza: la dirección no está cifrada y cualquiera que la tenga puede unirse mientras esta ventana esté abierta.</translation>
    </message>
    <message>
        <source>The address to open in a phone&apos;s browser</source>
        <translation>La dirección que hay que abrir en el navegador de un teléfono</translation>
    </message>
    <message>
        <source>Copy &amp;Address</source>
        <translation>Co&amp;piar la dirección</translation>
    </message>
    <message>
        <source>&amp;Listen on:</source>
        <translation>Accesible &amp;en:</translation>
    </message>
    <message>
        <source>Fixed &amp;ports:</source>
        <translation>Puertos &amp;fijos:</translation>
    </message>
    <message>
        <source>Port of the page</source>
        <translation>Puerto de la página</translation>
    </message>
    <message>
        <source>and %1</source>
        <translation>y %1</translation>
    </message>
    <message>
        <source>The phones&apos; connection takes the next port, %1</source>
        <translation>La conexión de los teléfonos usa el puerto siguiente, %1</translation>
    </message>
    <message>
        <source>Port %1 is in use by another program. Choose another port, or no fixed ports.</source>
        <translation>Otro programa está usando el puerto %1. Elige otro puerto, o ningún puerto fijo.</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones at %1.
%2</source>
        <translation>No se puede abrir la mesa a los teléfonos en %1.
%2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones: the part of Tovlets that serves them is missing (%1). Install Tovlets again.</source>
        <translation>La mesa no se puede abrir a los teléfonos: falta la parte de Tovlets que los atiende (%1). Vuelve a instalar Tovlets.</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones: the part of Tovlets that serves them (%1) belongs to another version of Tovlets, as after an update. Quit Tovlets and start it again.</source>
        <translation>La mesa no se puede abrir a los teléfonos: la parte de Tovlets que los atiende (%1) es de otra versión de Tovlets, como tras una actualización. Cierra Tovlets y vuelve a abrirlo.</translation>
    </message>
    <message>
        <source>The table cannot be opened to phones: the part of Tovlets that serves them (%1) cannot be loaded.
%2</source>
        <translation>La mesa no se puede abrir a los teléfonos: la parte de Tovlets que los atiende (%1) no se puede cargar.
%2</translation>
    </message>
    <message>
        <source>Open to phones</source>
        <translation>Abierto a los teléfonos</translation>
    </message>
    <message>
        <source>%1: closed to phones</source>
        <translation>%1: cerrado a los teléfonos</translation>
    </message>
    <message>
        <source>Open the seat of %1 to phones</source>
        <translation>Abrir el asiento de %1 a los teléfonos</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::MainWindow</name>
    <message>
        <source>Tovlets for Windows</source>
        <translation>Tovlets para Windows</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nueva partida</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Change &amp;Humans</source>
        <translation>Cambiar &amp;jugadores</translation>
    </message>
    <message>
        <source>&amp;Computer Plays</source>
        <translation>Juega la &amp;máquina</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de Tovlets</translation>
    </message>
    <message>
        <source>&amp;Rules of the Game</source>
        <translation>&amp;Reglas del juego</translation>
    </message>
    <message>
        <source>&amp;Beer Tally...</source>
        <translation>&amp;Cuenta de cervezas…</translation>
    </message>
    <message>
        <source>&amp;Fit Table to Window</source>
        <translation>&amp;Ajustar la mesa a la ventana</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Sonido</translation>
    </message>
    <message>
        <source>Beer Tally</source>
        <translation>Cuenta de cervezas</translation>
    </message>
    <message>
        <source>&amp;Invite Players...</source>
        <translation>&amp;Invitar jugadores…</translation>
    </message>
    <message>
        <source>S&amp;top Inviting</source>
        <translation>&amp;Dejar de invitar</translation>
    </message>
    <message>
        <source>Sh&amp;rewd Computer</source>
        <translation>Máquina as&amp;tuta</translation>
    </message>
    <message>
        <source>Show &amp;Odds</source>
        <translation>Mostrar &amp;probabilidades</translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation>Pantalla &amp;completa</translation>
    </message>
    <message>
        <source>&amp;Appearance</source>
        <translation>Apar&amp;iencia</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;Sistema</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Claro</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Oscuro</translation>
    </message>
    <message>
        <source>&amp;High Contrast</source>
        <translation>&amp;Alto contraste</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::PlayToBox</name>
    <message>
        <source>Play to</source>
        <translation>Límite</translation>
    </message>
    <message>
        <source>The total that loses the game, %1 to %2</source>
        <translation>El total que hace perder la partida, de %1 a %2</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Disminuir</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::PlayersDialog</name>
    <message>
        <source>Human Players</source>
        <translation>Jugadores humanos</translation>
    </message>
    <message>
        <source>Human %1:</source>
        <translation>Jugador %1:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::QtPlatform</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::ResumeBox</name>
    <message>
        <source>Tovlets for Windows</source>
        <translation>Tovlets para Windows</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>the computer</source>
        <translation>la máquina</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a seat&apos;s name and its total</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1, to %2</source>
        <comment>the seats with their totals, then the limit played to</comment>
        <translation>%1, hasta %2</translation>
    </message>
    <message>
        <source>Continue the game you left on %1 (%2)?</source>
        <translation>¿Continuar la partida que dejó el %1 (%2)?</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::RulesFile</name>
    <message>
        <source>there is no such file</source>
        <translation>ese archivo no existe</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, far more than any rules text</source>
        <translation>ocupa más de %1 MiB, mucho más que cualquier reglamento</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>está vacío</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>no es texto UTF-8</translation>
    </message>
    <message>
        <source>The rules of the game could not be read from %1: %2.</source>
        <translation>No se han podido leer las reglas del juego de %1: %2.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::RulesWindow</name>
    <message>
        <source>Rules of the Game</source>
        <translation>Reglas del juego</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::SavedGame</name>
    <message>
        <source>the disk may be full</source>
        <translation>puede que el disco esté lleno</translation>
    </message>
    <message>
        <source>The saved game in %1 cannot be read, and it cannot be set aside either, so it is left as it is. The game of this session is not kept.</source>
        <translation>La partida guardada en %1 no se puede leer ni apartar, así que se deja como está. La partida de esta sesión no se guarda.</translation>
    </message>
    <message>
        <source>The saved game in %1 was written by a newer version of Tovlets.</source>
        <translation>La partida guardada en %1 la escribió una versión más reciente de Tovlets.</translation>
    </message>
    <message>
        <source>The saved game in %1 is damaged and cannot be read.</source>
        <translation>La partida guardada en %1 está dañada y no se puede leer.</translation>
    </message>
    <message>
        <source>It has been kept as %1, and a new game starts.</source>
        <translation>Se ha guardado como %1 y empieza una partida nueva.</translation>
    </message>
    <message>
        <source>The game under way cannot be kept in %1: %2.</source>
        <translation>La partida en curso no se puede guardar en %1: %2.</translation>
    </message>
    <message>
        <source>The game under way cannot be kept: the folder %1 cannot be made.</source>
        <translation>La partida en curso no se puede guardar: no se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>The game under way cannot be kept: the folder %1 cannot be written to.</source>
        <translation>La partida en curso no se puede guardar: no se puede escribir en la carpeta %1.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::ScreenSaver</name>
    <message>
        <source>Players are at the table with their phones</source>
        <translation>Hay jugadores a la mesa con sus teléfonos</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TableTexts</name>
    <message>
        <source>Olive</source>
        <translation>oliva</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>amarilla</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>roja</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Máquina</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Jugador %1</translation>
    </message>
    <message>
        <source>Game Over</source>
        <translation>Fin de la partida</translation>
    </message>
    <message>
        <source>Randomizing</source>
        <translation>Barajando</translation>
    </message>
    <message>
        <source>Dealing...</source>
        <translation>Repartiendo…</translation>
    </message>
    <message>
        <source>It&apos;s Computer&apos;s turn...</source>
        <translation>Le toca a la máquina…</translation>
    </message>
    <message>
        <source>It&apos;s %1&apos;s turn...</source>
        <translation>Le toca a %1…</translation>
    </message>
    <message>
        <source>Computing...</source>
        <translation>Calculando…</translation>
    </message>
    <message>
        <source>Guessing...</source>
        <translation>Adivinando…</translation>
    </message>
    <message>
        <source>Sleeping...</source>
        <translation>Durmiendo…</translation>
    </message>
    <message>
        <source>Flipping...</source>
        <translation>Volteando…</translation>
    </message>
    <message>
        <source>Game Over YOU BUY THE BEER !</source>
        <translation>Fin de la partida. ¡TE TOCA PAGAR LA CERVEZA!</translation>
    </message>
    <message>
        <source>Specify the play to value first.</source>
        <translation>Indica primero un límite.</translation>
    </message>
    <message>
        <source>No Takers... Computer plays alone !</source>
        <translation>Nadie se apunta… ¡La máquina juega sola!</translation>
    </message>
    <message>
        <source>Total : %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>Total: </translation>
    </message>
    <message>
        <source>Disk %1, not dealt</source>
        <translation>Ficha %1, sin repartir</translation>
    </message>
    <message>
        <source>Disk %1, number %2 shown</source>
        <translation>Ficha %1, número %2 a la vista</translation>
    </message>
    <message>
        <source>Disk %1, number hidden, can be flipped</source>
        <translation>Ficha %1, número oculto, disponible</translation>
    </message>
    <message>
        <source>Disk %1, number hidden</source>
        <translation>Ficha %1, número oculto</translation>
    </message>
    <message>
        <source>%1 disk</source>
        <translation>Ficha %1</translation>
    </message>
    <message>
        <source>%1&apos;s scores: %2</source>
        <translation>Puntos de %1: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>%1&apos;s total</source>
        <translation>Total de %1</translation>
    </message>
    <message numerus="yes">
        <source>My hand is over. 
I got %n points.</source>
        <translation>
            <numerusform>Se acabó mi turno.
Me llevo %n punto.</numerusform>
            <numerusform>Se acabó mi turno.
Me llevo %n puntos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 your hand is over. 
You get %n points.</source>
        <translation>
            <numerusform>%1, se acabó tu turno.
Te llevas %n punto.</numerusform>
            <numerusform>%1, se acabó tu turno.
Te llevas %n puntos.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1, expected penalty %2, chance of a clean hand %3</source>
        <translation>%1, penalización esperada %2, probabilidad de un turno sin penalización %3</translation>
    </message>
    <message>
        <source>Expected penalty: %1
Chance of a clean hand: %2</source>
        <translation>Penalización esperada: %1
Probabilidad de un turno sin penalización: %2</translation>
    </message>
    <message>
        <source>expected penalty</source>
        <translation>penalización esperada</translation>
    </message>
    <message>
        <source>chance of a clean hand</source>
        <translation>probabilidad de un turno sin penalización</translation>
    </message>
    <message>
        <source>Above the face: %1. Below it: %2.</source>
        <comment>the legend of the two figures on a disk</comment>
        <translation>Sobre la cara: %1. Debajo: %2.</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TableView</name>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Total : </source>
        <translation>Total: </translation>
    </message>
    <message>
        <source>Play to:</source>
        <translation>Límite:</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Jugar</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Humans</source>
        <translation>&amp;Gente</translation>
    </message>
    <message>
        <source>%1&apos;s seat is taken by a phone</source>
        <translation>El puesto de %1 está ocupado por un teléfono</translation>
    </message>
</context>
<context>
    <name>tovlets::ui::TallyPicture</name>
    <message>
        <source>Picture of the evening</source>
        <translation>Imagen de la noche</translation>
    </message>
    <message>
        <source>No game under way.</source>
        <translation>Ninguna partida en curso.</translation>
    </message>
    <message>
        <source>The last game, to %1:</source>
        <translation>La última partida, a %1:</translation>
    </message>
    <message>
        <source>This game, to %1:</source>
        <translation>Esta partida, a %1:</translation>
    </message>
    <message>
        <source>%1 %2 after hand %3</source>
        <translation>%1 %2 tras el turno %3</translation>
    </message>
    <message>
        <source>%1 buys the beer.</source>
        <translation>%1 paga la cerveza.</translation>
    </message>
    <message>
        <source>No beer bought yet.</source>
        <translation>Aún no se ha pagado ninguna cerveza.</translation>
    </message>
    <message>
        <source>Beers bought, every evening: %1.</source>
        <translation>Cervezas pagadas, todas las noches: %1.</translation>
    </message>
    <message>
        <source>No game under way</source>
        <translation>Ninguna partida en curso</translation>
    </message>
    <message>
        <source>Game over: %1 buys the beer</source>
        <translation>Fin de la partida: %1 paga la cerveza</translation>
    </message>
    <message>
        <source>This game</source>
        <translation>Esta partida</translation>
    </message>
    <message>
        <source>hands</source>
        <translation>turnos</translation>
    </message>
    <message>
        <source>Play to %1</source>
        <translation>Límite %1</translation>
    </message>
    <message>
        <source>Beers bought, every evening</source>
        <translation>Cervezas pagadas, todas las noches</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
    <message>
        <source>The picture could not be encoded.</source>
        <translation>No se pudo codificar la imagen.</translation>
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
        <translation>Cuenta de cervezas</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Jugador</translation>
    </message>
    <message>
        <source>Beers Bought</source>
        <translation>Cervezas pagadas</translation>
    </message>
    <message>
        <source>Games Played</source>
        <translation>Partidas jugadas</translation>
    </message>
    <message>
        <source>Hands Played</source>
        <translation>Turnos jugados</translation>
    </message>
    <message>
        <source>Average Penalty</source>
        <translation>Penalización media</translation>
    </message>
    <message>
        <source>Beer tally</source>
        <translation>Cuenta de cervezas</translation>
    </message>
    <message>
        <source>No game has reached game over yet.
Every finished game and every hand will be counted here.</source>
        <translation>Todavía no ha terminado ninguna partida.
Aquí se contarán todas las partidas terminadas y todos los turnos.</translation>
    </message>
    <message>
        <source>&amp;Reset Tally</source>
        <translation>&amp;Poner a cero</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Reset the beer tally?

The games, beers and hands of every player will be forgotten.</source>
        <translation>¿Poner a cero la cuenta de cervezas?

Se olvidarán las partidas, cervezas y turnos de todos los jugadores.</translation>
    </message>
    <message>
        <source>&amp;Save Picture...</source>
        <translation>&amp;Guardar imagen...</translation>
    </message>
    <message>
        <source>tovlets-evening-%1.png</source>
        <translation>tovlets-noche-%1.png</translation>
    </message>
    <message>
        <source>Save Picture</source>
        <translation>Guardar imagen</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1:
%2</source>
        <translation>No se pudo guardar la imagen como %1:
%2</translation>
    </message>
</context>
</TS>
