<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>BatchCommandLine</name>
    <message>
        <source>Fehlender Wert für %1</source>
        <translation>Fehlender Wert für %1</translation>
    </message>
    <message>
        <source>Ungültiger Wert für %1: %2</source>
        <translation>Ungültiger Wert für %1: %2</translation>
    </message>
    <message>
        <source>Unbekannter Schalter: %1</source>
        <translation>Unbekannter Schalter: %1</translation>
    </message>
    <message>
        <source>Schalter:</source>
        <translation>Schalter:</translation>
    </message>
    <message>
        <source>HDR-Voreinstellungen:</source>
        <translation>HDR-Voreinstellungen:</translation>
    </message>
    <message>
        <source>Voreinstellungen:</source>
        <translation>Voreinstellungen:</translation>
    </message>
    <message>
        <source>Quellordner nicht gefunden: %1</source>
        <translation>Quellordner nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Keine HDR-Voreinstellung mit dem Namen %1</source>
        <translation>Keine HDR-Voreinstellung mit dem Namen %1</translation>
    </message>
    <message>
        <source>Keine Voreinstellung mit dem Titel %1</source>
        <translation>Keine Voreinstellung mit dem Titel %1</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Zielordner konnte nicht angelegt werden: %1</source>
        <translation>Zielordner konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Zielordner angelegt: %1</source>
        <translation>Zielordner angelegt: %1</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source>Strukturbeleuchtung</source>
        <translation>Strukturbeleuchtung</translation>
    </message>
    <message>
        <source>Geometrie</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>Details extrahieren</source>
        <translation>Details extrahieren</translation>
    </message>
    <message>
        <source>Farbtöne</source>
        <translation>Farbtöne</translation>
    </message>
    <message>
        <source>Skizze</source>
        <translation>Skizze</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Ihr Ergebnis</source>
        <translation>Ihr Ergebnis</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Punkte</translation>
    </message>
</context>
<context>
    <name>CBatchGrouper</name>
    <message>
        <source>Datei übersprungen: kein lesbares Bild</source>
        <translation>Datei übersprungen: kein lesbares Bild</translation>
    </message>
    <message>
        <source>Datei übersprungen: Bildgröße nicht verwendbar</source>
        <translation>Datei übersprungen: Bildgröße nicht verwendbar</translation>
    </message>
    <message>
        <source>Datei übersprungen: Bild zu dunkel</source>
        <translation>Datei übersprungen: Bild zu dunkel</translation>
    </message>
    <message>
        <source>Datei übersprungen: Bild zu hell</source>
        <translation>Datei übersprungen: Bild zu hell</translation>
    </message>
</context>
<context>
    <name>CCompareDockWidget</name>
    <message>
        <source>Compare Window</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>tooltip Compare Window Vertikal</source>
        <translation>Senkrechte Trennlinie: vorher links, nachher rechts.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Waagerechte Trennlinie: vorher oben, nachher unten.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Diagonale Trennlinie von rechts oben nach links unten.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Diagonale Trennlinie von links oben nach rechts unten.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Vertauscht die Seiten von Vorher- und Nachher-Bild.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Schaltet die Helligkeitszonen ein oder aus: die gewählten Zonen werden schraffiert.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Wechselt die Zonen: schmale Bänder um beide Schwellen, der Bereich zwischen ihnen oder alles außerhalb.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Ziehen Sie die Marken, um die untere und die obere Helligkeitsschwelle zu setzen. Ein Doppelklick stellt eine Marke zurück.</translation>
    </message>
</context>
<context>
    <name>CCropBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Setzt Ausschnitt, Seitenverhältnis, Hilfslinien und Untertitel zurück.</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Schneidet alle Belichtungen der Serie auf den gewählten Ausschnitt zu.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Speichert das Ergebnisbild mit dem gewählten Ausschnitt und Untertitel.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Schließt das Fenster, ohne die Belichtungen zuzuschneiden.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Schließt das Fenster, ohne das Ergebnisbild zu speichern.</translation>
    </message>
</context>
<context>
    <name>CCropSubtitleControls</name>
    <message>
        <source>Texteingabe</source>
        <translation>Texteingabe</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Untertitel, der in das gespeicherte Bild geschrieben wird.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Dunkler Hintergrund hinter dem Untertitel.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Kleine Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Mittlere Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Große Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Untertitel unten</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Untertitel oben</translation>
    </message>
</context>
<context>
    <name>CCropTopControls</name>
    <message>
        <source>ItemDesc_Aspect_Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB_Fixed</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB</source>
        <translation>Freies Verhältnis A:B</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Didu</source>
        <translation>Fotoformat</translation>
    </message>
    <message>
        <source>(10 x 7)</source>
        <translation>(10 x 7)</translation>
    </message>
    <message>
        <source>(7 x 10)</source>
        <translation>(7 x 10)</translation>
    </message>
    <message>
        <source>(13 x 9)</source>
        <translation>(13 x 9)</translation>
    </message>
    <message>
        <source>(9 x 13)</source>
        <translation>(9 x 13)</translation>
    </message>
    <message>
        <source>(13 x 10)</source>
        <translation>(13 x 10)</translation>
    </message>
    <message>
        <source>(10 x 13)</source>
        <translation>(10 x 13)</translation>
    </message>
    <message>
        <source>(15 x 10)</source>
        <translation>(15 x 10)</translation>
    </message>
    <message>
        <source>(10 x 15)</source>
        <translation>(10 x 15)</translation>
    </message>
    <message>
        <source>(18 x 13)</source>
        <translation>(18 x 13)</translation>
    </message>
    <message>
        <source>(13 x 18)</source>
        <translation>(13 x 18)</translation>
    </message>
    <message>
        <source>(19 x 13)</source>
        <translation>(19 x 13)</translation>
    </message>
    <message>
        <source>(13 x 19)</source>
        <translation>(13 x 19)</translation>
    </message>
    <message>
        <source>(24 x 18)</source>
        <translation>(24 x 18)</translation>
    </message>
    <message>
        <source>(18 x 24)</source>
        <translation>(18 x 24)</translation>
    </message>
    <message>
        <source>(30 x 20)</source>
        <translation>(30 x 20)</translation>
    </message>
    <message>
        <source>(20 x 30)</source>
        <translation>(20 x 30)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Kleinst</source>
        <translation>Mittelformat 4,5 x 6</translation>
    </message>
    <message>
        <source>(hoch)</source>
        <translation>(hoch)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Klassisch</source>
        <translation>Mittelformat 6 x 6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Rechteckig</source>
        <translation>Mittelformat 6 x 7</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Gross</source>
        <translation>Mittelformat 6 x 9</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Pocket_Film</source>
        <translation>Pocketfilm</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Instamatic_Filme</source>
        <translation>Instamatic-Film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Kleinbild_Halbformate</source>
        <translation>Kleinbild-Halbformat</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Minox_Filme</source>
        <translation>Minox-Film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Portraet</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source>2:1</source>
        <translation>2:1</translation>
    </message>
    <message>
        <source>1:2</source>
        <translation>1:2</translation>
    </message>
    <message>
        <source>3:2</source>
        <translation>3:2</translation>
    </message>
    <message>
        <source>2:3</source>
        <translation>2:3</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>3:4</source>
        <translation>3:4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_A4</source>
        <translation>DIN A4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_B4</source>
        <translation>DIN B4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_C4</source>
        <translation>DIN C4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_D4</source>
        <translation>DIN D4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Goldener_Schnitt</source>
        <translation>Goldener Schnitt</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte</source>
        <translation>Postkarte</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_Gross</source>
        <translation>Postkarte groß</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US</source>
        <translation>Postkarte (USA)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US_Gross</source>
        <translation>Postkarte groß (USA)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Monitor</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>5:3</source>
        <translation>5:3</translation>
    </message>
    <message>
        <source>3:5</source>
        <translation>3:5</translation>
    </message>
    <message>
        <source>5:4</source>
        <translation>5:4</translation>
    </message>
    <message>
        <source>4:5</source>
        <translation>4:5</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>9:16</source>
        <translation>9:16</translation>
    </message>
    <message>
        <source>16:10</source>
        <translation>16:10</translation>
    </message>
    <message>
        <source>10:16</source>
        <translation>10:16</translation>
    </message>
    <message>
        <source>17:10</source>
        <translation>17:10</translation>
    </message>
    <message>
        <source>10:17</source>
        <translation>10:17</translation>
    </message>
    <message>
        <source>25:16</source>
        <translation>25:16</translation>
    </message>
    <message>
        <source>16:25</source>
        <translation>16:25</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset Aspect Ratio</source>
        <translation>Setzt den Ausschnitt auf das gewählte Seitenverhältnis zurück.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio</source>
        <translation>Seitenverhältnis des Ausschnitts</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value A</source>
        <translation>Breite A des Seitenverhältnisses A:B</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value B</source>
        <translation>Höhe B des Seitenverhältnisses A:B</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines None</source>
        <translation>Keine Hilfslinien</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenerSchnitt</source>
        <translation>Hilfslinien im Goldenen Schnitt</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines Drittel</source>
        <translation>Hilfslinien nach der Drittelregel</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral</source>
        <translation>Goldene Spirale</translation>
    </message>
    <message>
        <source>tooltip Crop Window Center Marking</source>
        <translation>Markiert die Mitte des Ausschnitts.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipX</source>
        <translation>Spiegelt die Goldene Spirale horizontal.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipY</source>
        <translation>Spiegelt die Goldene Spirale vertikal.</translation>
    </message>
</context>
<context>
    <name>CCropWindow</name>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Belichtungsreihe zuschneiden</translation>
    </message>
    <message>
        <source>Crop Window Title</source>
        <translation>Ergebnisbild zuschneiden</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation>Die geladene Bilddatei hat nicht die passende Auflösung.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation>Die geladene Bilddatei hat eine zu geringe Auflösung.</translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation>Bild wird vorbereitet</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation>Es konnten nicht alle Bilder geladen werden.</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe enthält kein aktives Bild.</source>
        <translation>Die Belichtungsreihe enthält kein aktives Bild.</translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation>Berechne HDR-Bild</translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation>Erzeuge Gewichtungskarten</translation>
    </message>
    <message>
        <source>Fusioniere Belichtungsreihe</source>
        <translation>Fusioniere Belichtungsreihe</translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation>HDR-Berechnung abgeschlossen</translation>
    </message>
    <message>
        <source>wurde erfolgreich ausgerichtet</source>
        <translation>wurde erfolgreich ausgerichtet</translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation>nicht genug freier Speicher verfügbar</translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation>enthält keine Bilddaten</translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation>enthält zu wenig Information</translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation>benötigt keine Ausrichtung</translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation>erreichte keine Verbesserung</translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation>Berechne Bildausrichtung</translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation>Masterbild wird temporär umbelichtet</translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation>wird temporär umbelichtet</translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation>Unnötige Bereiche werden entfernt</translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation>Masterbild wird wiederhergestellt</translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation>Erstelle Vorschau der Belichtungsreihe</translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation>Ermittle Geisterbilder</translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation>Glätte Geisterbildbereiche</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Dateifehler:</translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation>Speichere Projektdatei.</translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation>Bitte Geduld</translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation>Projekt gespeichert</translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation>Lade Projektdatei.</translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation>Projekt konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation>Erzeuge Vorschaubilder</translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation>Erzeuge synthetische Bilder</translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation>Projekt geladen</translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation>Berechne Optimierung der Belichtungsreihe</translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation>Belichtungen werden ermittelt</translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation>Optimierung der Belichtungsreihe abgeschlossen</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Belichtungsreihe erzeugen</translation>
    </message>
    <message>
        <source>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</source>
        <translation>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</translation>
    </message>
    <message>
        <source>Drei (-2, 0 EV, +2)</source>
        <translation>Drei (-2, 0 EV, +2)</translation>
    </message>
    <message>
        <source>Fünf (-2 .. 0 EV .. +2)</source>
        <translation>Fünf (-2 .. 0 EV .. +2)</translation>
    </message>
    <message>
        <source>Neun (-4 .. 0 EV .. +4)</source>
        <translation>Neun (-4 .. 0 EV .. +4)</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation>Berechne Drehungs-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation>Berechne Verschiebungs-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation>Berechne Zoom-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation>Berechne Detail-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation>Berechne Mikrodetail-Bildausrichtung</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird komprimiert</source>
        <translation>Belichtungsreihenbild wird komprimiert</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>Eine Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird dekomprimiert</source>
        <translation>Belichtungsreihenbild wird dekomprimiert</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht gelesen werden</source>
        <translation>Eine Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Automatischer Kantenangleich</source>
        <translation>Automatischer Kantenangleich</translation>
    </message>
    <message>
        <source>Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?</source>
        <translation>Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?</translation>
    </message>
    <message>
        <source>Kantenngleich StencilCopy</source>
        <translation>&lt;p&gt;&lt;b&gt;Strukturkopie:&lt;/b&gt; überträgt Bildstrukturen über die Ränder, damit die Textur nahtlos aneinanderpasst.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Kantenngleich Radial</source>
        <translation>&lt;p&gt;&lt;b&gt;Radial:&lt;/b&gt; gleicht die Ränder mit einem Übergang von der Bildmitte aus an.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Kantenngleich Symmetrie</source>
        <translation>&lt;p&gt;&lt;b&gt;Symmetrie:&lt;/b&gt; gleicht die Ränder durch Spiegelung an.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Kantenngleich Kein</source>
        <translation>&lt;p&gt;&lt;b&gt;Kein Kantenangleich:&lt;/b&gt; die Ränder bleiben, wie sie sind.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>StencilCopy</source>
        <translation>Strukturkopie</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Symmetrie</source>
        <translation>Symmetrie</translation>
    </message>
    <message>
        <source>Kein Kantenangleich</source>
        <translation>Kein Kantenangleich</translation>
    </message>
    <message>
        <source>Strukturgröße</source>
        <translation>Strukturgröße</translation>
    </message>
    <message>
        <source>Welche Art von Strukturen wollen Sie angleichen?</source>
        <translation>Welche Art von Strukturen wollen Sie angleichen?</translation>
    </message>
    <message>
        <source>Infotext sehr feine Strukturen</source>
        <translation>&lt;p&gt;&lt;b&gt;Sehr feine Strukturen:&lt;/b&gt; etwa Sand, Gras oder Stoff.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Infotext feine Strukturen</source>
        <translation>&lt;p&gt;&lt;b&gt;Feine Strukturen:&lt;/b&gt; etwa Laub, Kies oder Putz.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Infotext grobe Strukturen</source>
        <translation>&lt;p&gt;&lt;b&gt;Grobe Strukturen:&lt;/b&gt; etwa Steine, Mauerwerk oder Wolken.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>sehr feine Strukturen</source>
        <translation>sehr feine Strukturen</translation>
    </message>
    <message>
        <source>feine Strukturen</source>
        <translation>feine Strukturen</translation>
    </message>
    <message>
        <source>grobe Strukturen</source>
        <translation>grobe Strukturen</translation>
    </message>
    <message>
        <source>Helligkeitsangleich</source>
        <translation>Helligkeitsangleich</translation>
    </message>
    <message>
        <source>Soll ein automatischer Helligkeitsangleich durchgeführt werden?</source>
        <translation>Soll ein automatischer Helligkeitsangleich durchgeführt werden?</translation>
    </message>
    <message>
        <source>Infotext automatischer Helligkeitsangleich</source>
        <translation>&lt;p&gt;Gleicht Helligkeitsunterschiede im Bild aus, damit sich die Textur gleichmäßig wiederholt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Helligkeit angleichen</source>
        <translation>Helligkeit angleichen</translation>
    </message>
    <message>
        <source>nicht angleichen</source>
        <translation>nicht angleichen</translation>
    </message>
    <message>
        <source>RAW-Entwicklung unvollständig: %1 Schritte fehlgeschlagen</source>
        <translation>RAW-Entwicklung unvollständig: %1 Schritte fehlgeschlagen</translation>
    </message>
    <message>
        <source>Bildsequenz stapeln</source>
        <translation>Bildsequenz stapeln</translation>
    </message>
    <message>
        <source>Welche Art von Bildern wollen Sie stapeln?</source>
        <translation>Welche Art von Bildern wollen Sie stapeln?</translation>
    </message>
    <message>
        <source>Darkframes</source>
        <translation>Darkframes</translation>
    </message>
    <message>
        <source>Flatframes</source>
        <translation>Flatframes</translation>
    </message>
    <message>
        <source>Lightframes</source>
        <translation>Lightframes</translation>
    </message>
</context>
<context>
    <name>CGePaBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Alle Bereiche löschen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Positiven Bereich hinzufügen: hier wirkt der Operator</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Negativen Bereich hinzufügen: hier wirkt der Operator nicht</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Ausgewählten Bereich umkehren (positiv/negativ)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Ausgewählten Bereich duplizieren</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Ausgewählten Bereich löschen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Alle Bereiche umkehren</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>Keine Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Maske des ausgewählten Bereichs anzeigen (Rechtsklick: Stärke)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Maske aller Bereiche anzeigen (Rechtsklick: Stärke)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Nächsten Bereich auswählen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Vorherigen Bereich auswählen</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Darstellung stark</source>
        <translation>Darstellung stark</translation>
    </message>
    <message>
        <source>Darstellung normal</source>
        <translation>Darstellung normal</translation>
    </message>
    <message>
        <source>Darstellung schwach</source>
        <translation>Darstellung schwach</translation>
    </message>
</context>
<context>
    <name>CGePaTopControls</name>
    <message>
        <source>Rundung</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Raute</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Exponent</source>
        <translation>Form des ausgewählten Bereichs: von Raute über Ellipse bis Rechteck</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Scharf</source>
        <translation>Scharf</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Randschärfe des ausgewählten Bereichs</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Gering</source>
        <translation>Gering</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>Stärke des ausgewählten Bereichs</translation>
    </message>
</context>
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Geometrie-Editor</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Alle Geometrien löschen</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien wirklich gelöscht werden?</source>
        <translation>Sollen alle Geometrien wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Ladevorgang</source>
        <translation>Ladevorgang</translation>
    </message>
    <message>
        <source>Lade Bild</source>
        <translation>Lade Bild</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Prüfe Datei</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Bilddatei übersteigt die Maximalgröße</source>
        <translation>Bilddatei übersteigt die Maximalgröße</translation>
    </message>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>Datei ist kein Bild</translation>
    </message>
    <message>
        <source>Bilddatei enthält Fehler</source>
        <translation>Bilddatei enthält Fehler</translation>
    </message>
    <message>
        <source>Kamera oder RAW-Format wird nicht unterstützt</source>
        <translation>Kamera oder RAW-Format wird nicht unterstützt</translation>
    </message>
</context>
<context>
    <name>CRawModule</name>
    <message>
        <source>Raw Adjust Light Window</source>
        <translation>RAW-Anpassung</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?</source>
        <translation>Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CRawModuleCheckBoxDescContainer</name>
    <message>
        <source>Automatisch einpassen</source>
        <translation>Automatisch einpassen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Vergrößert das entzerrte Bild so, dass keine leeren Ränder bleiben.</translation>
    </message>
    <message>
        <source>360-Grad Panorama-Modus</source>
        <translation>360-Grad-Panorama-Modus</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Behandelt das Bild als 360-Grad-Panorama, dessen linker und rechter Rand aneinanderstoßen.</translation>
    </message>
</context>
<context>
    <name>CRawModuleColorPicker</name>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Weißabgleich aus dem Vorschaubild aufnehmen: auf eine Stelle klicken, die neutral grau oder weiß sein soll.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Die Weißabgleich-Farbe auf ihre Ausgangswerte zurücksetzen.</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>tooltip Raw Adjust Window Group Defaults</source>
        <translation>Alle Einstellungen dieses Bereichs auf Standardwerte zurücksetzen.</translation>
    </message>
    <message>
        <source>Bereich zurücksetzen</source>
        <translation>Bereich zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?</source>
        <translation>Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
    <message>
        <source>Masterbild</source>
        <translation>Masterbild</translation>
    </message>
</context>
<context>
    <name>CRawModuleGridControl</name>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Ein Raster über das Vorschaubild legen, um Linien auszurichten.</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Abstand der Rasterlinien.</translation>
    </message>
    <message>
        <source>Sichtbarkeit</source>
        <translation>Sichtbarkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Visibility</source>
        <translation>Deckkraft der Rasterlinien.</translation>
    </message>
</context>
<context>
    <name>CRawModuleGroupData</name>
    <message>
        <source>Weißabgleich</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>Entrauschen / Schärfen</source>
        <translation>Entrauschen / Schärfen</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Verzeichnung</source>
        <translation>Verzeichnung</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>Allgemein</translation>
    </message>
</context>
<context>
    <name>CRawModuleLowerControls</name>
    <message>
        <source>Anwenden</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Entwickelt alle Bilder der Serie mit den eingestellten Werten und schließt das Fenster.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Schließt das Fenster, ohne die Serie zu verändern.</translation>
    </message>
</context>
<context>
    <name>CRawModuleOptions</name>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Zoom</source>
        <translation>Vergrößerung der Vorschau: links das ganze Bild, rechts das Zehnfache der Originalgröße.</translation>
    </message>
</context>
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>Profile (%1):</source>
        <translation>Profile (%1):</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Das Profil der Kamera dieser Belichtungsreihe wählen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Alle Einstellungen auf die Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Die Einstellungen auf die im Profil gespeicherten Werte zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Die aktuellen Einstellungen im gewählten Profil speichern</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>Gespeicherte Kameraprofile</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</source>
        <translation>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen gespeichert werden?</source>
        <translation>Sollen die Einstellungen gespeichert werden?</translation>
    </message>
    <message>
        <source>Das Profil konnte nicht gespeichert werden:
%1</source>
        <translation>Das Profil konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CRawModuleRotatePicker</name>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung Picker</source>
        <translation>Horizont ziehen: im Vorschaubild eine Linie entlang einer Kante ziehen, die waagerecht oder senkrecht sein soll.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung Picker Rotate-Circle</source>
        <translation>Beim Ziehen des Horizonts den erlaubten Drehbereich anzeigen.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Alle Bereiche anzeigen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>Nur den Bereich „%1“ anzeigen.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSliderDescContainer</name>
    <message>
        <source>Temperatur</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>kalt</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Temperatur</source>
        <translation>Farbtemperatur des Lichts in Kelvin: kleinere Werte machen das Bild kühler, größere wärmer.</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>hoch </source>
        <translation>hoch </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Qualität</source>
        <translation>Qualität der Rauschminderung: höhere Stufen arbeiten gründlicher und rechnen länger.</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen</source>
        <translation>Stärke der Rauschminderung in der Helligkeit.</translation>
    </message>
    <message>
        <source>Farbrauschen</source>
        <translation>Farbrauschen</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbe</source>
        <translation>Mindert farbiges Rauschen einzelner Pixel.</translation>
    </message>
    <message>
        <source>Farbwolken</source>
        <translation>Farbwolken</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken</source>
        <translation>Mindert großflächige Farbflecken im Rauschen.</translation>
    </message>
    <message>
        <source>Banding</source>
        <translation>Banding</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Banding</source>
        <translation>Mindert Streifen, die der Sensor in gleichmäßige Flächen legt.</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>rau</source>
        <translation>rau</translation>
    </message>
    <message>
        <source>glatt</source>
        <translation>glatt</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Glätten</source>
        <translation>Glättet ruhige Flächen des Bildes.</translation>
    </message>
    <message>
        <source>Hotpixel</source>
        <translation>Hotpixel</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel</source>
        <translation>Entfernt einzelne helle Fehlpixel des Sensors.</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Schärfen</source>
        <translation>Schärft die Kanten des Bildes nach der Rauschminderung.</translation>
    </message>
    <message>
        <source>Cyan/Rot</source>
        <translation>Cyan/Rot</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance CyanRot</source>
        <translation>Verschiebt die Farben des ganzen Bildes zwischen Cyan und Rot.</translation>
    </message>
    <message>
        <source>Magenta/Grün</source>
        <translation>Magenta/Grün</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance MagentaGrün</source>
        <translation>Verschiebt die Farben des ganzen Bildes zwischen Magenta und Grün.</translation>
    </message>
    <message>
        <source>Gelb/Blau</source>
        <translation>Gelb/Blau</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance GelbBlau</source>
        <translation>Verschiebt die Farben des ganzen Bildes zwischen Gelb und Blau.</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß</source>
        <translation>Macht die hellen Bereiche dunkler oder heller.</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß CyanRot</source>
        <translation>Verschiebt die hellen Bereiche zwischen Cyan und Rot.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün</source>
        <translation>Verschiebt die hellen Bereiche zwischen Magenta und Grün.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß GelbBlau</source>
        <translation>Verschiebt die hellen Bereiche zwischen Gelb und Blau.</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz</source>
        <translation>Macht die dunklen Bereiche dunkler oder heller.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz CyanRot</source>
        <translation>Verschiebt die dunklen Bereiche zwischen Cyan und Rot.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün</source>
        <translation>Verschiebt die dunklen Bereiche zwischen Magenta und Grün.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau</source>
        <translation>Verschiebt die dunklen Bereiche zwischen Gelb und Blau.</translation>
    </message>
    <message>
        <source>Brillianz</source>
        <translation>Brillanz</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>brilliant</source>
        <translation>brillant</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Brillianz</source>
        <translation>Gibt dem Bild mehr Brillanz in Farben und Kontrast.</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Helligkeit</source>
        <translation>Macht das ganze Bild dunkler oder heller.</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamische Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Dynamische Helligkeit</source>
        <translation>Hellt dunkle Bildteile stärker auf als helle oder dunkelt helle stärker ab als dunkle.</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Kontrast</source>
        <translation>Verringert oder verstärkt den Kontrast des Bildes.</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>dunkler</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>heller</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten</source>
        <translation>Macht die Schatten dunkler oder heller.</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter</source>
        <translation>Macht die hellen Bildteile dunkler oder heller.</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Schwarzpunkt</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schwarzpunkt</source>
        <translation>Helligkeit, die im Bild schwarz wird.</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weißpunkt</source>
        <translation>Helligkeit, die im Bild weiß wird.</translation>
    </message>
    <message>
        <source>Klarheit</source>
        <translation>Klarheit</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>klar</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit</source>
        <translation>Verstärkt oder mildert den Kontrast großer Strukturen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Schatten</source>
        <translation>Anteil der Klarheit in den Schatten.</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Mitteltöne</source>
        <translation>Anteil der Klarheit in den Mitteltönen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Lichter</source>
        <translation>Anteil der Klarheit in den hellen Bildteilen.</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Mikrodetails</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails</source>
        <translation>Verstärkt oder mildert feine Strukturen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Schatten</source>
        <translation>Anteil der Mikrodetails in den Schatten.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne</source>
        <translation>Anteil der Mikrodetails in den Mitteltönen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Lichter</source>
        <translation>Anteil der Mikrodetails in den hellen Bildteilen.</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Beugung Grün</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Grün</source>
        <translation>Gleicht den grünen Farbsaum an Kanten aus, den das Objektiv verursacht.</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Beugung Blau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Blau</source>
        <translation>Gleicht den blauen Farbsaum an Kanten aus, den das Objektiv verursacht.</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Beugung Rot</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Rot</source>
        <translation>Gleicht den roten Farbsaum an Kanten aus, den das Objektiv verursacht.</translation>
    </message>
    <message>
        <source>Aberrationsk.</source>
        <translation>Aberrationsk.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Aberrationskorrektur</source>
        <translation>Entfernt farbige Säume an kontrastreichen Kanten.</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Farbdynamik</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Farbdynamik</source>
        <translation>Verstärkt vor allem die schwachen Farben und schont die kräftigen.</translation>
    </message>
    <message>
        <source>Leuchtkraft</source>
        <translation>Leuchtkraft</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Leuchtkraft</source>
        <translation>Sättigung aller Farben des Bildes.</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>farblos</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>farbig</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Schatten</source>
        <translation>Sättigung der Farben in den Schatten.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Lichter</source>
        <translation>Sättigung der Farben in den hellen Bildteilen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Rot</source>
        <translation>Schwächt oder verstärkt die roten Farben.</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Orange</source>
        <translation>Schwächt oder verstärkt die orangen Farben.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Gelb</source>
        <translation>Schwächt oder verstärkt die gelben Farben.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Grün</source>
        <translation>Schwächt oder verstärkt die grünen Farben.</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Himmelblau</source>
        <translation>Schwächt oder verstärkt die himmelblauen Farben.</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Königsblau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Königsblau</source>
        <translation>Schwächt oder verstärkt die königsblauen Farben.</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Violett</source>
        <translation>Schwächt oder verstärkt die violetten Farben.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Magenta</source>
        <translation>Schwächt oder verstärkt die Magentafarben.</translation>
    </message>
    <message>
        <source>Randlicht</source>
        <translation>Randlicht</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Randlicht</source>
        <translation>Dunkelt die Bildränder ab oder hellt sie auf.</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Linsenkorrektur</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Tonne</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Kissen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Linsenkorrektur</source>
        <translation>Gleicht die tonnen- oder kissenförmige Verzeichnung des Objektivs aus.</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>links</source>
        <translation>links</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung</source>
        <translation>Dreht das Bild in Bogenminuten nach links oder rechts.</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>vorn</source>
        <translation>vorn</translation>
    </message>
    <message>
        <source>hinten</source>
        <translation>hinten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Vertikal</source>
        <translation>Kippt das Bild um die waagrechte Achse nach vorn oder hinten.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Horizontal</source>
        <translation>Schwenkt das Bild um die senkrechte Achse nach links oder rechts.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>kleiner</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>größer</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Zoom</source>
        <translation>Vergrößert oder verkleinert das Bild.</translation>
    </message>
    <message>
        <source>Trapez L-R</source>
        <translation>Trapez L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Vertikal</source>
        <translation>Richtet stürzende Linien aus, indem eine Seite des Bildes schmaler wird.</translation>
    </message>
    <message>
        <source>Trapez O-U</source>
        <translation>Trapez O-U</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Horizontal</source>
        <translation>Richtet stürzende Linien aus, indem der obere oder untere Rand schmaler wird.</translation>
    </message>
    <message>
        <source>Strecken L-R</source>
        <translation>Strecken L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Horizontal</source>
        <translation>Streckt das Bild zur linken oder rechten Seite hin.</translation>
    </message>
    <message>
        <source>Strecken O-U</source>
        <translation>Strecken O-U</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Vertikal</source>
        <translation>Streckt das Bild zum oberen oder unteren Rand hin.</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspekt</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>schmal</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>breit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Aspekt</source>
        <translation>Ändert das Seitenverhältnis: schmaler oder breiter.</translation>
    </message>
    <message>
        <source>Verschiebung L-R</source>
        <translation>Verschiebung L-R</translation>
    </message>
    <message>
        <source>rechts </source>
        <translation>rechts </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung L-R</source>
        <translation>Verschiebt das Bild nach links oder rechts.</translation>
    </message>
    <message>
        <source>Verschiebung O-U</source>
        <translation>Verschiebung O-U</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung O-U</source>
        <translation>Verschiebt das Bild nach oben oder unten.</translation>
    </message>
    <message>
        <source>Dunst &amp; Nebel</source>
        <translation>Dunst &amp; Nebel</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX DunstNebel</source>
        <translation>Entfernt Dunst und Nebel aus dem Bild.</translation>
    </message>
    <message>
        <source>Spitzlichter retten</source>
        <translation>Spitzlichter retten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Spitzlichter Retten</source>
        <translation>Holt Zeichnung in fast überbelichtete Bildteile zurück.</translation>
    </message>
    <message>
        <source>Gauss-Blur</source>
        <translation>Gauss-Blur</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Gauss-Blur</source>
        <translation>Zeichnet das Bild weich.</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Aura</source>
        <translation>Legt einen weichen Schein um helle Bildteile.</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Sepia</source>
        <translation>Tönt das Bild in Sepia.</translation>
    </message>
    <message>
        <source>Filmkorn</source>
        <translation>Filmkorn</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Filmkorn</source>
        <translation>Fügt dem Bild Filmkorn hinzu.</translation>
    </message>
    <message>
        <source>Verlauf oben</source>
        <translation>Verlauf oben</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Oben</source>
        <translation>Verlaufsfilter vom oberen Rand: dunkelt ab oder hellt auf.</translation>
    </message>
    <message>
        <source>Verlauf unten</source>
        <translation>Verlauf unten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Unten</source>
        <translation>Verlaufsfilter vom unteren Rand: dunkelt ab oder hellt auf.</translation>
    </message>
    <message>
        <source>Verlauf links</source>
        <translation>Verlauf links</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Links</source>
        <translation>Verlaufsfilter vom linken Rand: dunkelt ab oder hellt auf.</translation>
    </message>
    <message>
        <source>Verlauf rechts</source>
        <translation>Verlauf rechts</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Rechts</source>
        <translation>Verlaufsfilter vom rechten Rand: dunkelt ab oder hellt auf.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSpinBoxDescContainer</name>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe</source>
        <translation>Anteil dieser Grundfarbe am Weißabgleich (0 bis 255).</translation>
    </message>
</context>
<context>
    <name>CSRCompareWindow</name>
    <message>
        <source>Compare Window Original Image FAMILY_OSTREL</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Compare Window Processed Image FAMILY_OSTREL</source>
        <translation>Bearbeitet</translation>
    </message>
</context>
<context>
    <name>CSePa_ColorWheel</name>
    <message>
        <source>tooltip Selective Painter Window Color Wheel Grating</source>
        <translation>Schaltet zwischen dem stufenlosen Farbrad und dem gerasterten Farbrad mit 30 Farbtönen und 6 Helligkeitsringen um.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close Color Wheel</source>
        <translation>Schließt das Farbrad, ohne eine Farbe zu wählen, und zeigt wieder das Bild.</translation>
    </message>
</context>
<context>
    <name>CSePa_MainControls</name>
    <message>
        <source>tooltip Selective Painter Window 1-Zu-1 Zoom</source>
        <translation>Zoomt das Bild so, dass ein Bildpunkt einem Bildschirmpunkt entspricht.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Zoom</source>
        <translation>Vergrößerung des Bildes. Ein Doppelklick stellt das ganze Bild dar.</translation>
    </message>
</context>
<context>
    <name>CSePa_MaskControls</name>
    <message>
        <source>tooltip Selective Painter Window Subtype Selector</source>
        <translation>Wählt die Maske, auf die Sie malen; jede Maske steht für eine lokale Anpassung.</translation>
    </message>
    <message>
        <source>mask_standard_originalblend</source>
        <translation>Original einblenden</translation>
    </message>
    <message>
        <source>mask_standard_expose_pos</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>mask_standard_expose_neg</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>mask_standard_colorize_pos</source>
        <translation>Farbsättigung +</translation>
    </message>
    <message>
        <source>mask_standard_colorize_neg</source>
        <translation>Farbsättigung -</translation>
    </message>
    <message>
        <source>mask_standard_hueshift</source>
        <translation>Farbton verschieben</translation>
    </message>
    <message>
        <source>mask_standard_sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>mask_standard_blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>mask_standard_details_pos</source>
        <translation>Details +</translation>
    </message>
    <message>
        <source>mask_standard_details_neg</source>
        <translation>Details -</translation>
    </message>
    <message>
        <source>mask_standard_contrast_pos</source>
        <translation>Kontrast +</translation>
    </message>
    <message>
        <source>mask_standard_contrast_neg</source>
        <translation>Kontrast -</translation>
    </message>
    <message>
        <source>mask_standard_redeyes</source>
        <translation>Rote Augen entfernen</translation>
    </message>
    <message>
        <source>mask_standard_beauty</source>
        <translation>Hautglättung</translation>
    </message>
    <message>
        <source>mask_composite_%1</source>
        <translation>Bildmontage %1</translation>
    </message>
    <message>
        <source>mask_texture_%1</source>
        <translation>Textur %1</translation>
    </message>
    <message>
        <source>mask_3d_depth_map</source>
        <translation>Tiefenkarte</translation>
    </message>
    <message>
        <source>Mask control</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Standard</source>
        <translation>Effektmasken: Belichtung, Details, Schärfe, rote Augen und Beauty.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Composite</source>
        <translation>Montagemasken: blenden ein anderes Bild in die gemalten Stellen ein.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Texture</source>
        <translation>Texturmasken: legen eine Textur über die gemalten Stellen.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select 3D</source>
        <translation>3D-Masken: Tiefenkarte des Bildes.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Activate Mask</source>
        <translation>Schaltet den Effekt der gewählten Maske ein oder aus.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Remove Mask</source>
        <translation>Löscht die gewählte Maske mit ihren Einstellungen.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Mask Intensity</source>
        <translation>Wie stark der Effekt der Maske wirkt.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Undo</source>
        <translation>Nimmt die letzte Änderung der Maske zurück.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Invert Mask</source>
        <translation>Kehrt die Maske um: Gemaltes wird frei, Freies gemalt.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Clear Mask</source>
        <translation>Leert die Maske.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Light</source>
        <translation>Verkleinert die Maske ein wenig.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Strong</source>
        <translation>Verkleinert die Maske deutlich.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Light</source>
        <translation>Vergrößert die Maske ein wenig.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Strong</source>
        <translation>Vergrößert die Maske deutlich.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Light</source>
        <translation>Glättet die Ränder der Maske leicht.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Strong</source>
        <translation>Glättet die Ränder der Maske stark.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Copy Mask</source>
        <translation>Kopiert die Maske.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask</source>
        <translation>Fügt die kopierte Maske in die gewählte ein.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Save Mask</source>
        <translation>Speichert die Maske als Graustufenbild.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Load Mask</source>
        <translation>Lädt ein Bild als Maske (seine Helligkeit).</translation>
    </message>
    <message>
        <source>Soll die Maske inklusive aller Einstellungen gelöscht werden?</source>
        <translation>Soll die Maske inklusive aller Einstellungen gelöscht werden?</translation>
    </message>
    <message>
        <source>Soll die untergeordnete Maske wirklich gelöscht werden?</source>
        <translation>Soll die untergeordnete Maske wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Maske Löschen</source>
        <translation>Maske löschen</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Die Datei ist kein lesbares Bild, oder der Speicher reicht nicht aus.</source>
        <translation>Die Datei ist kein lesbares Bild, oder der Speicher reicht nicht aus.</translation>
    </message>
    <message>
        <source>Die Maske hat keine Größe.</source>
        <translation>Die Maske hat keine Größe.</translation>
    </message>
    <message>
        <source>Es wurde kein Dateiname angegeben.</source>
        <translation>Es wurde kein Dateiname angegeben.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler (%1).</source>
        <translation>Unbekannter Fehler (%1).</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht als Maske geladen werden: %2</source>
        <translation>Die Datei &quot;%1&quot; konnte nicht als Maske geladen werden: %2</translation>
    </message>
    <message>
        <source>Maske laden</source>
        <translation>Maske laden</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>CSePa_MaskDisplayControls</name>
    <message>
        <source>Mask opacity</source>
        <translation>Maskendeckkraft</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Mask Opacity</source>
        <translation>Wie deutlich die gemalte Maske über dem Bild zu sehen ist. Die Taste M blendet sie aus, Umschalt+M zeigt sie voll.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Mask Color</source>
        <translation>Farbe, in der die Maske über dem Bild gezeigt wird.</translation>
    </message>
</context>
<context>
    <name>CSePa_PageControls</name>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close</source>
        <translation>Schließt das Fenster. Die gemalten Masken bleiben erhalten und wirken im Post-Processing.</translation>
    </message>
</context>
<context>
    <name>CSePa_PaintControls</name>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add</source>
        <translation>Malen: fügt der Maske hinzu.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add Clip</source>
        <translation>Malen bis zur Deckkraft des Pinsels: fügt der Maske hinzu, höchstens bis zu dieser Stärke.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract</source>
        <translation>Radieren: nimmt von der Maske weg.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract Clip</source>
        <translation>Radieren bis zur Deckkraft des Pinsels: nimmt von der Maske weg, höchstens bis zu dieser Stärke.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Smooth</source>
        <translation>Glätten: macht die Übergänge der Maske weicher.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Pick</source>
        <translation>Auswählen: erstellt die Maske aus Farbe oder Helligkeit des angeklickten Bildpunkts.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Fill</source>
        <translation>Füllen: füllt die Maske vom angeklickten Punkt aus bis zu ihren Rändern.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Fill</source>
        <translation>Pinsel füllt: trägt die Maske gleichmäßig auf.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Raycast</source>
        <translation>Pinsel mit Kantenerkennung: malt vom Pinselmittelpunkt aus nur bis zu Kanten im Bild.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Color</source>
        <translation>Auswahl nach Farbe: erfasst Bildstellen ähnlicher Farbe.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Luminanz</source>
        <translation>Auswahl nach Helligkeit: erfasst Bildstellen ähnlicher Helligkeit.</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Size</source>
        <translation>Durchmesser des Pinsels.</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Tolerance</source>
        <translation>Wie ähnlich eine Bildstelle sein muss, um erfasst zu werden.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Opacity</source>
        <translation>Wie viel Maske ein Pinselstrich aufträgt.</translation>
    </message>
    <message>
        <source>Edgedetect</source>
        <translation>Kantenerkennung</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Edgedetect</source>
        <translation>Wie stark der Pinsel an Kanten im Bild anhält.</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Weichheit</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Softness</source>
        <translation>Wie weich der Rand des Pinsels ausläuft.</translation>
    </message>
</context>
<context>
    <name>CSePa_Selector</name>
    <message>
        <source>Texturdatenbank</source>
        <translation>Texturdatenbank</translation>
    </message>
    <message>
        <source>Fehlercode: %1</source>
        <translation>Fehlercode: %1</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht aus der Bilddatei erzeugt werden:
%1</source>
        <translation>Die Textur konnte nicht aus der Bilddatei erzeugt werden:
%1</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht als Bilddatei gespeichert werden.</source>
        <translation>Die Textur konnte nicht als Bilddatei gespeichert werden.</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht gelöscht werden.</source>
        <translation>Die Textur konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Texturdatenbank laden</source>
        <translation>Texturdatenbank laden</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich ersetzt werden?</source>
        <translation>Soll die aktuelle Texturdatenbank wirklich ersetzt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht eingeladen werden.</source>
        <translation>Die Texturdatenbank konnte nicht eingeladen werden.</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht gespeichert werden.</source>
        <translation>Die Texturdatenbank konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Texturdatenbank zurücksetzen</source>
        <translation>Texturdatenbank zurücksetzen</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?</source>
        <translation>Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht vollständig zurückgesetzt werden.</source>
        <translation>Die Texturdatenbank konnte nicht vollständig zurückgesetzt werden.</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureDatabaseControls</name>
    <message>
        <source>Texturdatenbank</source>
        <translation>Texturdatenbank</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Database Controls</source>
        <translation>Zeigt die Schaltflächen zum Laden, Speichern und Zurücksetzen der Texturdatenbank.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load Database</source>
        <translation>Lädt eine Texturdatenbank (.tdb) und ersetzt damit alle Texturen.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save Database</source>
        <translation>Speichert alle Texturen in einer Texturdatenbank (.tdb).</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Reset Database</source>
        <translation>Löscht alle Texturen der Texturdatenbank.</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureGeneralControls</name>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Selector</source>
        <translation>Schließt die Texturauswahl und behält die bisherige Textur.</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureThumbnail</name>
    <message>
        <source>tooltip Selective Painter Window Texture Open Additional</source>
        <translation>Zeigt die Schaltflächen dieser Textur.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Additional</source>
        <translation>Blendet die Schaltflächen dieser Textur aus.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load</source>
        <translation>Erzeugt die Textur dieses Platzes aus einer Bilddatei.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save</source>
        <translation>Speichert diese Textur als Bilddatei.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Delete</source>
        <translation>Löscht diese Textur ohne Rückfrage.</translation>
    </message>
</context>
<context>
    <name>CSePa_TypePages</name>
    <message>
        <source>Aspect</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Aspect</source>
        <translation>Streckt oder staucht das eingefügte Bild in der Breite.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Zoom</source>
        <translation>Vergrößert oder verkleinert das eingefügte Bild.</translation>
    </message>
    <message>
        <source>Scroll horizontal</source>
        <translation>Verschieben horizontal</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Horizontal</source>
        <translation>Verschiebt das eingefügte Bild nach links oder rechts.</translation>
    </message>
    <message>
        <source>Scroll vertical</source>
        <translation>Verschieben vertikal</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Vertical</source>
        <translation>Verschiebt das eingefügte Bild nach oben oder unten.</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Luminance</source>
        <translation>Macht das eingefügte Bild heller oder dunkler.</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Scale</source>
        <translation>Vergrößert die Textur.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Luminance</source>
        <translation>Macht die Textur heller oder dunkler.</translation>
    </message>
    <message>
        <source>GammaR</source>
        <translation>Gamma Rot</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaR</source>
        <translation>Gamma des Rotkanals der Textur.</translation>
    </message>
    <message>
        <source>GammaG</source>
        <translation>Gamma Grün</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaG</source>
        <translation>Gamma des Grünkanals der Textur.</translation>
    </message>
    <message>
        <source>GammaB</source>
        <translation>Gamma Blau</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaB</source>
        <translation>Gamma des Blaukanals der Textur.</translation>
    </message>
    <message>
        <source>Color source</source>
        <translation>Farbquelle</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Color source</source>
        <translation>Wählt, woher die Farben kommen: aus der Textur, aus dem Bild oder gemischt.</translation>
    </message>
    <message>
        <source>Specularity</source>
        <translation>Glanz</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Specularity</source>
        <translation>Stärke der Glanzlichter auf der Textur.</translation>
    </message>
    <message>
        <source>Image structure</source>
        <translation>Bildstruktur</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Image Structure</source>
        <translation>Wie stark die Strukturen des Bildes durch die Textur scheinen.</translation>
    </message>
    <message>
        <source>Distortion horizontal</source>
        <translation>Verzerrung horizontal</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Horizontal</source>
        <translation>Verzerrt die Textur in horizontaler Richtung.</translation>
    </message>
    <message>
        <source>Distortion vertical</source>
        <translation>Verzerrung vertikal</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Vertical</source>
        <translation>Verzerrt die Textur in vertikaler Richtung.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Selector</source>
        <translation>Klicken Sie hier, um ein Bild für diese Maske einzuladen.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Tiling</source>
        <translation>Wiederholt das eingefügte Bild über die ganze Fläche.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Auto Aspect</source>
        <translation>Behält das Seitenverhältnis des eingefügten Bildes bei.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Horizontally</source>
        <translation>Spiegelt das eingefügte Bild horizontal.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Vertically</source>
        <translation>Spiegelt das eingefügte Bild vertikal.</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Selector</source>
        <translation>Klicken Sie hier, um eine Textur für diese Maske zu wählen.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Defaults</source>
        <translation>Setzt alle Regler dieser Seite auf ihre Standardwerte zurück.</translation>
    </message>
    <message>
        <source>Die Bildgröße ist ungültig.</source>
        <translation>Die Bildgröße ist ungültig.</translation>
    </message>
    <message>
        <source>Es ist kein Bildspeicher vorhanden.</source>
        <translation>Es ist kein Bildspeicher vorhanden.</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht gelesen werden.</source>
        <translation>Die Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler (%1).</source>
        <translation>Unbekannter Fehler (%1).</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Bild einladen</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht eingeladen werden:
%1
%2</source>
        <translation>Das Bild konnte nicht eingeladen werden:
%1
%2</translation>
    </message>
</context>
<context>
    <name>CSePlBottomControls</name>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Setzt alle Einstellungen auf ihre Standardwerte zurück.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Schließt den Sequenz-Player.</translation>
    </message>
</context>
<context>
    <name>CSePlTopControls</name>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Blendet benachbarte Bilder weich ineinander über.</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Gewichtung</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Weight Blend</source>
        <translation>Zeigt, welche Bildteile die Fusion von jedem Bild verwendet.</translation>
    </message>
</context>
<context>
    <name>CSelectivePainter</name>
    <message>
        <source>Selective Painter Window</source>
        <translation>Selektiv-Pinsel</translation>
    </message>
</context>
<context>
    <name>CSequencePlayer</name>
    <message>
        <source>Sequence Player</source>
        <translation>Sequenz-Player</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Spielt die Bilder vor und zurück ab.</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Spielt die Bilder vorwärts ab.</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Spielt die Bilder rückwärts ab.</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Startet oder hält die Wiedergabe an.</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Speed</source>
        <translation>Bilder pro Sekunde der Wiedergabe.</translation>
    </message>
</context>
<context>
    <name>CStencilPainter</name>
    <message>
        <source>Stencil Painter</source>
        <translation>Stempel-Editor</translation>
    </message>
    <message>
        <source>Allgemeine Elemente</source>
        <translation>Allgemeine Elemente</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Zoom</source>
        <translation>Vergrößerung der Ansicht (Doppelklick: Startwert)</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Strukturansicht: macht Flecken und Kratzer sichtbar</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Stärke der Strukturansicht</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Korrekturen in der Ansicht ein-/ausblenden</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Quellen aller Korrekturen anzeigen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>Neue Korrektur: mit dem nächsten Klick ins Bild setzen</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Größe neuer Korrekturen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Quellen aller Korrekturen neu suchen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Alle Korrekturen löschen</translation>
    </message>
    <message>
        <source>Selektierter Bereich</source>
        <translation>Selektierter Bereich</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Größe der ausgewählten Korrektur</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Quelle der ausgewählten Korrektur automatisch suchen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Ausgewählte Korrektur löschen</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Fenster schließen und Korrekturen übernehmen</translation>
    </message>
    <message>
        <source>Alle Korrekturen löschen</source>
        <translation>Alle Korrekturen löschen</translation>
    </message>
    <message>
        <source>Sollen alle Korrekturen wirklich gelöscht werden?</source>
        <translation>Sollen alle Korrekturen wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Korrektur löschen</source>
        <translation>Korrektur löschen</translation>
    </message>
    <message>
        <source>Soll die ausgewählte Korrektur wirklich gelöscht werden?</source>
        <translation>Soll die ausgewählte Korrektur wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Korrektureinheiten</source>
        <translation>Korrektureinheiten</translation>
    </message>
</context>
<context>
    <name>CSuRe_PageControls</name>
    <message>
        <source>Compare Window Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Discard</source>
        <translation>Schließt die Vergleichsansicht ohne Übernahme.</translation>
    </message>
    <message>
        <source>Compare Window Accept</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Accept</source>
        <translation>Schließt die Vergleichsansicht.</translation>
    </message>
</context>
<context>
    <name>CSuRe_TopControls</name>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode1</source>
        <translation>Geteilte Ansicht: Original links der Trennlinie, bearbeitetes Bild rechts.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode0</source>
        <translation>Geteilte Ansicht: bearbeitetes Bild links der Trennlinie, Original rechts.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode3</source>
        <translation>Nebeneinander: Original links, bearbeitetes Bild rechts, beide mit demselben Ausschnitt.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode2</source>
        <translation>Nebeneinander: bearbeitetes Bild links, Original rechts, beide mit demselben Ausschnitt.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Radar</source>
        <translation>Zeigt die Übersichtskarte; ein Klick oder Ziehen darauf wählt den Ausschnitt.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom</source>
        <translation>Schaltet die Lupe ein, die die Stelle unter dem Mauszeiger dreifach vergrößert zeigt.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode0</source>
        <translation>Lupe mittig über dem Mauszeiger.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode1</source>
        <translation>Lupe neben dem Mauszeiger.</translation>
    </message>
</context>
<context>
    <name>CTextureSelector</name>
    <message>
        <source>Texture Selector</source>
        <translation>Texturauswahl</translation>
    </message>
</context>
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>Über Ostrel Vantix</source>
        <translation>Über Tavorin Vantix</translation>
    </message>
    <message>
        <source>About Groupbox Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>About Groupbox Credits</source>
        <translation>Mitwirkende und Quellen</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Lizenzen</translation>
    </message>
    <message>
        <source>About credits Liste</source>
        <translation>&lt;p&gt;Bibliotheken: Qt 6 (The Qt Company), FreeImage, LibRaw (LibRaw LLC), exiv2, libjpeg-turbo, zlib, Little CMS, OpenCL (Header der Khronos Group, der ICD-Lader des Systems).&lt;/p&gt;&lt;p&gt;Symbole: Silk-Symbolsatz von Mark James (famfamfam.com).&lt;/p&gt;&lt;p&gt;Schriften: Liberation Fonts.&lt;/p&gt;&lt;p&gt;Beispielbilder: Drei-Belichtungs-Datensatz von Ioannis Merianos und Nikolaos Mitianoudis (Democritus University of Thrace, 2016), aus: Merianos I., Mitianoudis N., &quot;A Hybrid Multiple Exposure Image Fusion Approach for HDR Image Synthesis&quot;, IEEE IST 2016, Chania.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About License Liste</source>
        <translation>&lt;p&gt;Qt 6: GNU LGPL Version 3. FreeImage: FreeImage Public License 1.0. LibRaw: GNU LGPL Version 2.1 oder CDDL 1.0. exiv2: GNU GPL Version 2 oder später. libjpeg-turbo: IJG-Lizenz und BSD-Lizenz (3 Klauseln). zlib: zlib-Lizenz. Little CMS: MIT-Lizenz. OpenCL-Header: Apache License 2.0. Silk-Symbole: Creative Commons Namensnennung 2.5 (CC BY 2.5). Liberation Fonts: SIL Open Font License 1.1. Beispielbilder: zur freien Nutzung mit Quellenangabe.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About verlassen</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>OSTREL About copyright text &amp; links</source>
        <translation>Ein Fotoeditor für Belichtungsreihen und HDR-Bilder. Homepage: &lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/H4&gt;</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>keine</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation>Varianten-Browser</translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation>Browser schließen</translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Schließt den Varianten-Browser.</translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Betriebssystem</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>Client Version</source>
        <translation>Programmversion</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation>Ein schwerwiegender Speicherfehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation>Ein schwerwiegender Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe ostrel Browser</source>
        <translation>Gefundene Belichtungsreihe. Ein Doppelklick auf die Vorschau oder „Als Projekt öffnen“ im Kontextmenü lädt sie ins Hauptfenster.</translation>
    </message>
    <message>
        <source>gefundene Belichtungsreihe ostrel</source>
        <translation>Gefundene Belichtungsreihe. Nur aktivierte Reihen werden verarbeitet; über das Kontextmenü lassen sich Bilder in andere Reihen verschieben.</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Als Projekt öffnen</translation>
    </message>
    <message>
        <source>Belichtungsreihe deaktivieren</source>
        <translation>Belichtungsreihe deaktivieren</translation>
    </message>
    <message>
        <source>Belichtungsreihe entfernen</source>
        <translation>Belichtungsreihe entfernen</translation>
    </message>
    <message>
        <source>Bild in neue Reihe verschieben</source>
        <translation>Bild in neue Reihe verschieben</translation>
    </message>
    <message>
        <source>Bild ausschneiden</source>
        <translation>Bild ausschneiden</translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Bild entfernen</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>abgeschlossen</source>
        <translation>abgeschlossen</translation>
    </message>
    <message>
        <source>geschätze Restzeit</source>
        <translation>geschätze Restzeit</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Sekunde</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>Wird abgebrochen</source>
        <translation>Wird abgebrochen</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Bildvorbereitung</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>Belichtungsreihe konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Zu wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Speichere</source>
        <translation>Speichere</translation>
    </message>
    <message>
        <source>Datei konnte nicht geschrieben werden:</source>
        <translation>Datei konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post Processing</translation>
    </message>
    <message>
        <source>Geschrieben: %1, fehlgeschlagen: %2, übersprungen: %3</source>
        <translation>Geschrieben: %1, fehlgeschlagen: %2, übersprungen: %3</translation>
    </message>
</context>
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>Der Quellordner enthält keine Bilddateien.</translation>
    </message>
    <message>
        <source>Ordner konnte nicht angelegt werden:</source>
        <translation>Ordner konnte nicht angelegt werden:</translation>
    </message>
    <message>
        <source>Datei konnte nicht kopiert werden:</source>
        <translation>Datei konnte nicht kopiert werden:</translation>
    </message>
    <message>
        <source>Originaldatei wurde nicht gelöscht:</source>
        <translation>Originaldatei wurde nicht gelöscht:</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Belichtungsreihen</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Quelldaten</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Quellordner:</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Wählt den Ordner mit den Bilddateien.</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Zuordnung:</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>Wie die Bilder zu Reihen zusammengefasst werden.</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Automatische Zuordnung</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Einzelbilder</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>2-Bilder-Gruppierung</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>3-Bilder-Gruppierung</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>4-Bilder-Gruppierung</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>5-Bilder-Gruppierung</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>6-Bilder-Gruppierung</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>7-Bilder-Gruppierung</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>8-Bilder-Gruppierung</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>9-Bilder-Gruppierung</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Durchsucht auch alle Unterordner des Quellordners.</translation>
    </message>
    <message>
        <source>Ausgabedaten</source>
        <translation>Ausgabedaten</translation>
    </message>
    <message>
        <source>Zielordner:</source>
        <translation>Zielordner:</translation>
    </message>
    <message>
        <source>Tooltip Ausgabepfad auswählen</source>
        <translation>Wählt den Zielordner der Ergebnisse.</translation>
    </message>
    <message>
        <source>Zielformat:</source>
        <translation>Zielformat:</translation>
    </message>
    <message>
        <source>Speicherformat wählen</source>
        <translation>Das Dateiformat der Ergebnisse.</translation>
    </message>
    <message>
        <source>Dateien auf Festplatte umsortieren</source>
        <translation>Dateien auf Festplatte umsortieren</translation>
    </message>
    <message>
        <source>tooltip Dateien auf Festplatte umsortieren</source>
        <translation>Kopiert die Bilddateien der aktiven Reihen unter neuen Namen in den Zielordner, statt sie zu berechnen.</translation>
    </message>
    <message>
        <source>Namensmaske:</source>
        <translation>Namensmaske:</translation>
    </message>
    <message>
        <source>tooltip Namensmaske LineEdit</source>
        <translation>Die Namensmaske: die erste Folge von # steht für die Reihennummer, die zweite für die Bildnummer.</translation>
    </message>
    <message>
        <source>Tooltip RenameMask Reset Button</source>
        <translation>Leert die Namensmaske.</translation>
    </message>
    <message>
        <source>Tooltip RenameMask Default Button</source>
        <translation>Setzt die Standardmaske „Name_###_##“.</translation>
    </message>
    <message>
        <source>Originaldateien löschen</source>
        <translation>Originaldateien löschen</translation>
    </message>
    <message>
        <source>tooltip Originaldateien löschen</source>
        <translation>Löscht jede Originaldatei, sobald ihre Kopie vollständig geschrieben ist.</translation>
    </message>
    <message>
        <source>Unterverzeichnis pro Sequenz anlegen</source>
        <translation>Unterordner pro Reihe anlegen</translation>
    </message>
    <message>
        <source>tooltip Unterverzeichnis anlegen</source>
        <translation>Legt für jede Reihe einen eigenen Unterordner im Zielordner an.</translation>
    </message>
    <message>
        <source>Verarbeitung</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-Grad-Panoramamodus</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Behandelt das Bild als Rundumpanorama, dessen Ränder aneinander anschließen.</translation>
    </message>
    <message>
        <source>automatische Bildoptimierung</source>
        <translation>automatische Bildoptimierung</translation>
    </message>
    <message>
        <source>tooltip automatische Bildoptimierung</source>
        <translation>Optimiert jedes Ergebnis automatisch.</translation>
    </message>
    <message>
        <source>HDR Voreinstellung:</source>
        <translation>HDR-Voreinstellung:</translation>
    </message>
    <message>
        <source>Batch HDR Preset</source>
        <translation>Das HDR-Verfahren, mit dem jede Reihe verschmolzen wird.</translation>
    </message>
    <message>
        <source>PP Voreinstellung Ostrel:</source>
        <translation>Nachbearbeitungs-Voreinstellung:</translation>
    </message>
    <message>
        <source>Batch PostProcessing Preset</source>
        <translation>Die Voreinstellung, mit der jedes Ergebnis nachbearbeitet wird.</translation>
    </message>
    <message>
        <source>Batch Belichtungsreihenbereich</source>
        <translation>Die gefundenen Belichtungsreihen; das Kontextmenü einer Reihe ordnet ihre Bilder neu.</translation>
    </message>
    <message>
        <source>Button alle Reihen aktivieren</source>
        <translation>Alle Reihen aktivieren</translation>
    </message>
    <message>
        <source>alle Reihen aktivieren</source>
        <translation>Aktiviert alle sichtbaren Reihen.</translation>
    </message>
    <message>
        <source>Button alle Reihen deaktivieren</source>
        <translation>Alle Reihen deaktivieren</translation>
    </message>
    <message>
        <source>alle Reihen deaktivieren</source>
        <translation>Deaktiviert alle sichtbaren Reihen.</translation>
    </message>
    <message>
        <source>Button 1-Bild Reihen entfernen</source>
        <translation>1-Bild-Reihen entfernen</translation>
    </message>
    <message>
        <source>1-Bild Reihen entfernen</source>
        <translation>Blendet alle Reihen aus, die nur ein Bild enthalten.</translation>
    </message>
    <message>
        <source>Stapelverarbeitung auf Standardwerte zurücksetzen</source>
        <translation>Setzt die Stapelverarbeitung auf ihre Standardwerte zurück.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stapelverarbeitung Abbrechen</source>
        <translation>Schließt die Stapelverarbeitung.</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stapelverarbeitung starten</source>
        <translation>Berechnet und speichert jede aktive Reihe.</translation>
    </message>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Schließt den Bilddaten-Browser.</translation>
    </message>
    <message>
        <source>Bilddaten-Browser</source>
        <translation>Bilddaten-Browser</translation>
    </message>
    <message>
        <source>Radiance RGBE (*.hdr)</source>
        <translation>Radiance RGBE (*.hdr)</translation>
    </message>
    <message>
        <source>Open EXR (*.exr)</source>
        <translation>OpenEXR (*.exr)</translation>
    </message>
    <message>
        <source>TIFF 32-Bit (*.tif32)</source>
        <translation>TIFF 32-Bit (*.tif32)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable Floatmap 32-Bit (*.pfm)</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-Bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-Bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-Bit (*.tiff)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16-Bit (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>JPEG 16-Bit (*.jp2)</translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Quellordner auswählen</translation>
    </message>
    <message>
        <source>Zielpfad auswählen</source>
        <translation>Zielordner auswählen</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext ostrel</source>
        <translation>&lt;p&gt;&lt;b&gt;Bilddaten-Browser:&lt;/b&gt; Wählen Sie einen Ordner; seine Bilder werden zu Belichtungsreihen gruppiert. Ein Doppelklick auf die Vorschau einer Reihe oder „Als Projekt öffnen“ lädt sie als aktuelle Belichtungsreihe.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRBatchWindow Infotext ostrel</source>
        <translation>&lt;p&gt;&lt;b&gt;Stapelverarbeitung:&lt;/b&gt; Wählen Sie einen Quellordner; seine Bilder werden zu Belichtungsreihen gruppiert. Passen Sie die Reihen über ihr Kontextmenü an, wählen Sie Zielordner, Format und Voreinstellungen und starten Sie die Berechnung. Für jede aktive Reihe wird eine Ergebnisdatei geschrieben.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Bitte gültigen Quell- und Zielordner wählen …</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Batch Dateisortierung wurde aktiviert.</source>
        <translation>Die Dateisortierung ist eingeschaltet: „Starten“ berechnet nichts, sondern kopiert die Bilddateien jeder aktiven Reihe unter neuen Namen in den Zielordner.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Der Quellordner wird nach Dateien durchsucht.</translation>
    </message>
    <message>
        <source>Order wird nach Belichtungsreihen durchsucht...</source>
        <translation>Ordner wird nach Belichtungsreihen durchsucht …</translation>
    </message>
    <message>
        <source>Previews der gefundenen Belichtungsreihen werden erzeugt...</source>
        <translation>Vorschauen der gefundenen Belichtungsreihen werden erzeugt …</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Bildersuche abgeschlossen</translation>
    </message>
    <message>
        <source>Belichtungsreihen anpassen oder Berechnung starten</source>
        <translation>Belichtungsreihen anpassen oder Berechnung starten</translation>
    </message>
    <message>
        <source>starte...</source>
        <translation>starte …</translation>
    </message>
    <message>
        <source>Progress Stapelverarbeitung starten</source>
        <translation>Stapelverarbeitung wird gestartet</translation>
    </message>
    <message>
        <source>Kopiert: %1, gelöscht: %2, fehlgeschlagen: %3, übersprungen: %4</source>
        <translation>Kopiert: %1, gelöscht: %2, fehlgeschlagen: %3, übersprungen: %4</translation>
    </message>
    <message>
        <source>Kopiert: %1 nach %2</source>
        <translation>Kopiert: %1 nach %2</translation>
    </message>
    <message>
        <source>Gelöscht: %1</source>
        <translation>Gelöscht: %1</translation>
    </message>
    <message>
        <source>Dateien werden umsortiert...</source>
        <translation>Dateien werden umsortiert...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung läuft...</source>
        <translation>Stapelverarbeitung läuft...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung abgebrochen.</source>
        <translation>Stapelverarbeitung abgebrochen.</translation>
    </message>
    <message>
        <source>Übersprungene Dateien: %1</source>
        <translation>Übersprungene Dateien: %1</translation>
    </message>
</context>
<context>
    <name>HDRBenchmarkWindow</name>
    <message>
        <source>Benchmark Window Title</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Benchmark Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Beendet den Benchmark und schließt das Fenster.</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Gewichtungsvorgaben</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>Legt fest, wie stark jedes Bild der Belichtungsreihe in das HDR-Bild eingeht.</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Nimmt dieses Bild in die Berechnung auf oder lässt es aus.</translation>
    </message>
    <message>
        <source>HDRExposureDockWidget ostrel</source>
        <translation>Belichtungsreihe</translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation>
            <numerusform>Belichtungsreihe mit %n Bild</numerusform>
            <numerusform>Belichtungsreihe mit %n Bildern</numerusform>
        </translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Belichtungsreihe</translation>
    </message>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>Luminanz</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>Übereinstimmung</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>Luminanz und Übereinstimmung</translation>
    </message>
</context>
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>Ein Bild der Belichtungsreihe mit seinem Belichtungswert.</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>Die Gewichtung dieses Bildes: helle Bereiche gehen stärker in das HDR-Bild ein.</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation>Synthetisch</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>Ein aus dem Referenzbild berechnetes Bild mit verändertem Belichtungswert.</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation>Globales Gewicht</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation>Wie stark dieses Bild insgesamt in das HDR-Bild eingeht.</translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation>Belichtungswert</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>Der Belichtungswert dieses Bildes in Blendenstufen (EV).</translation>
    </message>
</context>
<context>
    <name>HDRGradientWindow</name>
    <message>
        <source>Select a Gradient Preset</source>
        <translation>Verlaufsvorgabe auswählen</translation>
    </message>
    <message>
        <source>Tooltip GradientButtonPreset auswählen</source>
        <translation>Übernimmt diese Verlaufsvorgabe.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation>Luminanz</translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Zeigt die Helligkeitsverteilung.</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Zeigt die Verteilung des Rotkanals.</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Zeigt die Verteilung des Grünkanals.</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Zeigt die Verteilung des Blaukanals.</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>kumulativ</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Zeigt die Werte aufsummiert von dunkel nach hell.</translation>
    </message>
</context>
<context>
    <name>HDRHistoryView</name>
    <message>
        <source>History Viewer</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>tooltip Histoyview ImageButton</source>
        <translation>Zeigt die zuletzt geöffneten Bilder.</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>tooltip Histoyview ProjectButton</source>
        <translation>Zeigt die zuletzt geöffneten Projekte.</translation>
    </message>
    <message>
        <source>Tooltip History Daysback</source>
        <translation>Wie weit der Verlauf zurückreicht.</translation>
    </message>
    <message>
        <source>History löschen</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message>
        <source>tooltip History löschen</source>
        <translation>Löscht alle Einträge des Verlaufs.</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>tooltip History automatisch</source>
        <translation>Zeigt den Verlauf beim Programmstart.</translation>
    </message>
    <message>
        <source>History Exit</source>
        <translation>Verlauf schließen</translation>
    </message>
    <message>
        <source>tooltip Historyview verlassen</source>
        <translation>Schließt den Verlauf.</translation>
    </message>
    <message>
        <source>heute</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>1 Woche</source>
        <translation>1 Woche</translation>
    </message>
    <message>
        <source>1 Monat</source>
        <translation>1 Monat</translation>
    </message>
    <message>
        <source>3 Monate</source>
        <translation>3 Monate</translation>
    </message>
    <message>
        <source>1 Jahr</source>
        <translation>1 Jahr</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>History löschen?</source>
        <translation>Verlauf löschen?</translation>
    </message>
    <message>
        <source>Wollen Sie alle History Einträge endgültig löschen?</source>
        <translation>Wollen Sie alle Einträge des Verlaufs endgültig löschen?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>keine Einträge gefunden</source>
        <translation>keine Einträge gefunden</translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>Megapixel</translation>
    </message>
    <message>
        <source>Kameradaten</source>
        <translation>Kameradaten</translation>
    </message>
    <message>
        <source>Hinzugefügt</source>
        <translation>Hinzugefügt</translation>
    </message>
</context>
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Zoomfaktor</source>
        <translation>Zoomfaktor</translation>
    </message>
    <message>
        <source>SPEICHERN</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation>Vorschaumodus an/aus</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation>passende Größe</translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation>Zusatzfunktionen ein-/ausblenden</translation>
    </message>
    <message>
        <source>Belichtungsreihe zuschneiden</source>
        <translation>Belichtungsreihe zuschneiden</translation>
    </message>
    <message>
        <source>horizontal spiegeln COLOR SILVER</source>
        <translation>horizontal spiegeln</translation>
    </message>
    <message>
        <source>vertikal spiegeln COLOR SILVER</source>
        <translation>vertikal spiegeln</translation>
    </message>
    <message>
        <source>90 Grad nach links drehen COLOR SILVER</source>
        <translation>90 Grad nach links drehen</translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen COLOR SILVER</source>
        <translation>90 Grad nach rechts drehen</translation>
    </message>
</context>
<context>
    <name>HDRInfoDialog</name>
    <message>
        <source>Informationen</source>
        <translation>Informationen</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Tiefenkarte speichern</translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation>Tiefenkarte wird gespeichert</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Maske speichern</translation>
    </message>
    <message>
        <source>Maske wird gespeichert</source>
        <translation>Maske wird gespeichert</translation>
    </message>
    <message>
        <source>MyImage</source>
        <translation>MeinBild</translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation>Nicht genug RAM zum Speichern verfügbar.</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation>Projekt öffnen...</translation>
    </message>
    <message>
        <source>Beispiel laden</source>
        <translation>Beispiel laden</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Projekt speichern unter...</source>
        <translation>Projekt speichern unter...</translation>
    </message>
    <message>
        <source>ostrel vantix Einzelbild laden...</source>
        <translation>Bild laden...</translation>
    </message>
    <message>
        <source>Bilddaten-Browser...</source>
        <translation>Bilddaten-Browser...</translation>
    </message>
    <message>
        <source>History anzeigen...</source>
        <translation>Verlauf anzeigen...</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation>Ergebnisbild speichern...</translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation>Ergebnisbild drucken...</translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der &apos;vantix&apos;-Produktfamilie.</source>
        <translation>Überträgt das aktuelle Bild an die ausgewählte Anwendung der Tavorin-Produktfamilie.</translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der &apos;vantix&apos;-Produktfamilie für die Übertragung.</source>
        <translation>Wählen Sie eine Anwendung der Tavorin-Produktfamilie für die Übertragung.</translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation>Ergebnisbild extern öffnen</translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation>Rückgängig-Punkt setzen</translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation>Rückgängig-Punkt zurückholen</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation>Bildsequenz-Wiedergabe</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama-Ansicht</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW-Anpassung</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tonemapping/Post-Processing</translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation>Fenster zurücksetzen</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>OSTREL Vantix Homepage</source>
        <translation>Tavorin Vantix im Netz</translation>
    </message>
    <message>
        <source>Bestellen</source>
        <translation>Bestellen</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Updateprüfung</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Über Ostrel Vantix...</source>
        <translation>Über Tavorin Vantix...</translation>
    </message>
    <message>
        <source>Shortcut Window...</source>
        <translation>Tastenkürzel...</translation>
    </message>
    <message>
        <source>Rawformat Window...</source>
        <translation>RAW-Formate...</translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation>Informationsfenster</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>Exif</translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Oberfläche ein-/ausblenden</translation>
    </message>
    <message>
        <source>StyleSheet %1</source>
        <translation>Stil %1</translation>
    </message>
    <message>
        <source>StyleSheet free</source>
        <translation>Eigener Stil</translation>
    </message>
    <message>
        <source>Fontsize %1</source>
        <translation>Schriftgröße %1</translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation>Erweiterung importieren</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Erweiterung entfernen</translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation>Informationen zu Erweiterungen</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Addons</source>
        <translation>Erweiterungen</translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation>Bildfunktionen</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Ostrel-Vantix Projektdatei</source>
        <translation>Tavorin-Vantix-Projektdatei</translation>
    </message>
    <message>
        <source>%1-Bit</source>
        <translation>%1-Bit</translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation>Automatisch gespeichertes Projekt</translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie es laden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</source>
        <translation>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Dateifehler:</translation>
    </message>
    <message>
        <source>konnte nicht erstellt werden</source>
        <translation>konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>wird als 8-Bit .tif gespeichert.</source>
        <translation>wird als 8-Bit .tif gespeichert.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .png gespeichert.</source>
        <translation>wird als 8-Bit .png gespeichert.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .jpg gespeichert.</source>
        <translation>wird als 8-Bit .jpg gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .tiff gespeichert.</source>
        <translation>wird als 16-Bit .tiff gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .png gespeichert.</source>
        <translation>wird als 16-Bit .png gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .jp2 gespeichert.</source>
        <translation>wird als 16-Bit .jp2 gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .ppm gespeichert.</source>
        <translation>wird als 16-Bit .ppm gespeichert.</translation>
    </message>
    <message>
        <source>wird als HDR .hdr gespeichert.</source>
        <translation>wird als HDR .hdr gespeichert.</translation>
    </message>
    <message>
        <source>wird als OpenEXR .exr gespeichert.</source>
        <translation>wird als OpenEXR .exr gespeichert.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .tif32 gespeichert.</source>
        <translation>wird als 32-Bit .tif32 gespeichert.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .pfm gespeichert.</source>
        <translation>wird als 32-Bit .pfm gespeichert.</translation>
    </message>
    <message>
        <source>Speichern erfolgreich</source>
        <translation>Speichern erfolgreich</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</source>
        <translation>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</translation>
    </message>
    <message>
        <source>Dieses Addon enthält unzulässige Ordner- oder Dateinamen und wurde nicht importiert.</source>
        <translation>Diese Erweiterung enthält unzulässige Ordner- oder Dateinamen und wurde nicht importiert.</translation>
    </message>
    <message>
        <source>Dieses Addon ist nicht kompatibel zu</source>
        <translation>Diese Erweiterung ist nicht kompatibel mit</translation>
    </message>
    <message>
        <source>Dieses Addon benötigt mindestens die Programmversion</source>
        <translation>Diese Erweiterung benötigt mindestens die Programmversion</translation>
    </message>
    <message>
        <source>Ihre Programmversion ist</source>
        <translation>Ihre Programmversion ist</translation>
    </message>
    <message>
        <source>Die XML-Datei des Addons fehlt:</source>
        <translation>Die XML-Datei der Erweiterung fehlt:</translation>
    </message>
    <message>
        <source>Diese Datei liegt nicht im Ordner des Addons:</source>
        <translation>Diese Datei liegt nicht im Ordner der Erweiterung:</translation>
    </message>
    <message>
        <source>nicht im Ordner des Addons:</source>
        <translation>nicht im Ordner der Erweiterung:</translation>
    </message>
    <message>
        <source>Ziel außerhalb des Addon-Ordners:</source>
        <translation>Ziel außerhalb des Erweiterungsordners:</translation>
    </message>
    <message>
        <source>Die Liste der installierten Dateien konnte nicht geschrieben werden.</source>
        <translation>Die Liste der installierten Dateien konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig importiert werden.</source>
        <translation>Die Erweiterung konnte nicht vollständig importiert werden.</translation>
    </message>
    <message>
        <source>Addon importiert</source>
        <translation>Erweiterung importiert</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich importiert.</source>
        <translation>Die Erweiterung wurde erfolgreich importiert.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich:</source>
        <translation>NEUSTART erforderlich:</translation>
    </message>
    <message>
        <source>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</source>
        <translation>Um die Erweiterung nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</translation>
    </message>
    <message>
        <source>Es konnten keine importierten Addons gefunden werden.</source>
        <translation>Es wurden keine importierten Erweiterungen gefunden.</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>deaktiviert</source>
        <translation>deaktiviert</translation>
    </message>
    <message>
        <source>erfordert</source>
        <translation>erfordert</translation>
    </message>
    <message>
        <source>veränderte Dateien wurden festgestellt.</source>
        <translation>veränderte Dateien wurden festgestellt.</translation>
    </message>
    <message>
        <source>Addon</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich</source>
        <translation>NEUSTART erforderlich</translation>
    </message>
    <message>
        <source>Aktivierung</source>
        <translation>Aktivierung</translation>
    </message>
    <message>
        <source>Deaktivierung</source>
        <translation>Deaktivierung</translation>
    </message>
    <message>
        <source>Addon Information</source>
        <translation>Informationen zur Erweiterung</translation>
    </message>
    <message>
        <source>Wollen Sie das Addon wirklich entfernen?</source>
        <translation>Wollen Sie die Erweiterung wirklich entfernen?</translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig entfernt werden. Nicht gelöscht:</source>
        <translation>Die Erweiterung konnte nicht vollständig entfernt werden. Nicht gelöscht:</translation>
    </message>
    <message>
        <source>Addon entfernt</source>
        <translation>Erweiterung entfernt</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich entfernt.</source>
        <translation>Die Erweiterung wurde erfolgreich entfernt.</translation>
    </message>
    <message>
        <source>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</source>
        <translation>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Belichtungsreihe</translation>
    </message>
    <message>
        <source>Bilddaten werden gespiegelt</source>
        <translation>Bilddaten werden gespiegelt</translation>
    </message>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Bilddaten werden gedreht</translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation>HDR-Algorithmen</translation>
    </message>
    <message>
        <source>ostrel vantix Einzelbild laden</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Bildsequenz laden</source>
        <translation>Bildsequenz laden</translation>
    </message>
    <message>
        <source>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</source>
        <translation>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</source>
        <translation>Neue Bilddaten können im Filter-Plugin-Modus nicht geladen werden.</translation>
    </message>
    <message>
        <source>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</source>
        <translation>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</source>
        <translation>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</source>
        <translation>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</translation>
    </message>
    <message>
        <source>Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt werden.</source>
        <translation>Im Filter-Plugin-Modus können Bilddaten nur an das Filter-Plugin gesendet werden.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation>Ladevorgang abgelehnt</translation>
    </message>
    <message>
        <source>Während einer Berechnung können keine neue Bilddaten geladen werden.</source>
        <translation>Während einer Berechnung können keine neuen Bilddaten geladen werden.</translation>
    </message>
    <message>
        <source>Bitte nur eine Datei einladen.</source>
        <translation>Bitte nur eine Datei laden.</translation>
    </message>
    <message>
        <source>Bilder oder Projedateien laden.</source>
        <translation>Bilder oder Projektdateien laden.</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expertenmodus</translation>
    </message>
    <message>
        <source>Voreinstellungen Title FAMILY_OSTREL</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Berechne Post-Processing</translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation>Projektdateien unvollständig.</translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation>Projektdateien sind nicht kompatibel.</translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation>Rückgängig-Daten wiederherstellen</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>MeinProjekt</translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation>Projekt überschreiben nicht möglich</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation>Beispielprojekte können nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>Kuvendatei</source>
        <translation>Kurvendatei</translation>
    </message>
    <message>
        <source>Kein Ergebnisbild zum Speichern vorhanden.</source>
        <translation>Kein Ergebnisbild zum Speichern vorhanden.</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation>Ergebnisbild speichern</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation>Vorschaumodus! Für das Senden neu berechnen?</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation>Vorschaumodus! Neu berechnen?</translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation>Speichern wird vorbereitet.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation>Nicht genug Arbeitsspeicher vorhanden.</translation>
    </message>
    <message>
        <source>Der Drucker konnte nicht gestartet werden.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Beim Drucken ist ein Fehler aufgetreten.</source>
        <translation>Beim Drucken ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Kurvendatei einladen</source>
        <translation>Kurvendatei laden</translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation>Kurvendatei speichern</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Belichtungsreihe exportieren</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird erzeugt.</source>
        <translation>Belichtungsreihe wird erzeugt.</translation>
    </message>
    <message>
        <source>Automatisch öffnen</source>
        <translation>Automatisch öffnen</translation>
    </message>
    <message>
        <source>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</source>
        <translation>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird exportiert.</source>
        <translation>Belichtungsreihe wird exportiert.</translation>
    </message>
    <message>
        <source>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst</source>
        <translation>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird angepasst</translation>
    </message>
    <message>
        <source>Bilddaten werden zugeschnitten</source>
        <translation>Bilddaten werden zugeschnitten</translation>
    </message>
    <message>
        <source>HomepageURL OSTREL NORMAL</source>
        <translation>tavorin-vantix</translation>
    </message>
    <message>
        <source>Wollen Sie Ihre aktuellen Bearbeitungsstand verwerfen?</source>
        <translation>Wollen Sie Ihren aktuellen Bearbeitungsstand verwerfen?</translation>
    </message>
    <message>
        <source>Textur als Bilddatei speichern</source>
        <translation>Textur als Bilddatei speichern</translation>
    </message>
    <message>
        <source>Texturdatenbank speichern</source>
        <translation>Texturdatenbank speichern</translation>
    </message>
    <message>
        <source>Texture Database (*.tdb)</source>
        <translation>Texturdatenbank (*.tdb)</translation>
    </message>
    <message>
        <source>Texturdatenbank einladen</source>
        <translation>Texturdatenbank laden</translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation>Speicherplatz für Rückgängig</translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation>Es steht nur noch wenig Speicher für weitere Rückgängig-Punkte zur Verfügung. Wollen Sie die Rückgängig-Punkte automatisch bereinigen lassen?</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation>Exif-Informationen</translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation>HDR-Histogramm</translation>
    </message>
    <message>
        <source>Der Verlauf konnte nicht gespeichert werden: %1</source>
        <translation>Der Verlauf konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Homepage URL</source>
        <translation>CODE_HOMEPAGEURL</translation>
    </message>
    <message>
        <source>Orderpage URL</source>
        <translation>CODE_ORDERPAGEURL</translation>
    </message>
    <message>
        <source>Eine neue Version ist verfügbar</source>
        <translation>Eine neue Version ist verfügbar</translation>
    </message>
    <message>
        <source>Zum Download bitte den Link anklicken</source>
        <translation>Zum Download bitte den Link anklicken</translation>
    </message>
    <message>
        <source>Update-Information</source>
        <translation>Update-Information</translation>
    </message>
    <message>
        <source>Sie benutze die aktuelle Version</source>
        <translation>Sie benutze die aktuelle Version</translation>
    </message>
    <message>
        <source>Diese Installation kann keine JPEG-Dateien schreiben. Die Animation kann nicht erstellt werden.</source>
        <translation>Diese Installation kann keine JPEG-Dateien schreiben. Die Animation kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Video speichern</source>
        <translation>Video speichern</translation>
    </message>
    <message>
        <source>Das Video konnte nicht erstellt werden.</source>
        <translation>Das Video konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Speicherpfad auswählen</translation>
    </message>
    <message>
        <source>Erstellt mit</source>
        <translation>Erstellt mit</translation>
    </message>
    <message>
        <source>Die Web-Animation konnte nicht erstellt werden.</source>
        <translation>Die Web-Animation konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Das Plugin hat keinen Exportordner genannt. Das Ergebnisbild wurde nicht zurückgegeben.</source>
        <translation>Das Plugin hat keinen Exportordner genannt. Das Ergebnisbild wurde nicht zurückgegeben.</translation>
    </message>
    <message>
        <source>Das Plugin erwartet die Datei &quot;%1&quot; in einem Format, das nicht geschrieben werden kann. Das Ergebnisbild wurde nicht zurückgegeben.</source>
        <translation>Das Plugin erwartet die Datei &quot;%1&quot; in einem Format, das nicht geschrieben werden kann. Das Ergebnisbild wurde nicht zurückgegeben.</translation>
    </message>
    <message>
        <source>Der Exportordner &quot;%1&quot; kann nicht verwendet werden: %2</source>
        <translation>Der Exportordner &quot;%1&quot; kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>Das Ergebnisbild konnte nicht geschrieben werden. Es wurde nicht zurückgegeben.</source>
        <translation>Das Ergebnisbild konnte nicht geschrieben werden. Es wurde nicht zurückgegeben.</translation>
    </message>
    <message>
        <source>Das Ergebnisbild konnte nicht geschrieben werden. Es wurde kein Programm gestartet.</source>
        <translation>Das Ergebnisbild konnte nicht geschrieben werden. Es wurde kein Programm gestartet.</translation>
    </message>
    <message>
        <source>Das Programm &quot;%1&quot; konnte nicht gestartet werden.</source>
        <translation>Das Programm &quot;%1&quot; konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Export nicht möglich</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht exportiert werden.</source>
        <translation>Beispielprojekte können nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Neuigkeiten</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Masterflat</source>
        <translation>Masterflat</translation>
    </message>
    <message>
        <source>Masterlight</source>
        <translation>Masterlight</translation>
    </message>
    <message>
        <source>Masterdark</source>
        <translation>Masterdark</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht gelesen werden</source>
        <translation>Die Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für das Stacking-Ergebnisbild</source>
        <translation>Nicht genug Speicher für das Stacking-Ergebnisbild</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Bildverrechnung</source>
        <translation>Nicht genug Speicher für die Bildverrechnung</translation>
    </message>
    <message>
        <source>Die Bildgröße weicht vom ersten Bild ab</source>
        <translation>Die Bildgröße weicht vom ersten Bild ab</translation>
    </message>
    <message>
        <source>Bildsequenz stapeln…</source>
        <translation>Bildsequenz stapeln…</translation>
    </message>
    <message>
        <source>DARKframes auswählen</source>
        <translation>DARKframes auswählen</translation>
    </message>
    <message>
        <source>FLATframes auswählen</source>
        <translation>FLATframes auswählen</translation>
    </message>
    <message>
        <source>LIGHTframes auswählen</source>
        <translation>LIGHTframes auswählen</translation>
    </message>
    <message>
        <source>gestapeltes Bild speichern</source>
        <translation>gestapeltes Bild speichern</translation>
    </message>
    <message>
        <source>Das gestapelte Bild konnte nicht gespeichert werden.</source>
        <translation>Das gestapelte Bild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Gestapeltes Bild einladen</source>
        <translation>Gestapeltes Bild einladen</translation>
    </message>
    <message>
        <source>Wollen Sie das gestapelte Ergebnisbild einladen?</source>
        <translation>Wollen Sie das gestapelte Ergebnisbild einladen?</translation>
    </message>
    <message>
        <source>Stapelverarbeitung…</source>
        <translation>Stapelverarbeitung …</translation>
    </message>
    <message>
        <source>Stapelverarbeitung 32-Bit HDR…</source>
        <translation>Stapelverarbeitung 32-Bit-HDR …</translation>
    </message>
    <message>
        <source>Es ist kein Update-Server eingestellt: es wurde nicht nach einer neuen Version gesucht.</source>
        <translation>Es ist kein Update-Server eingestellt: es wurde nicht nach einer neuen Version gesucht.</translation>
    </message>
    <message>
        <source>Der Update-Server war nicht erreichbar: es konnte nicht nach einer neuen Version gesucht werden.</source>
        <translation>Der Update-Server war nicht erreichbar: es konnte nicht nach einer neuen Version gesucht werden.</translation>
    </message>
    <message>
        <source>Es konnte kein gestapeltes Bild erzeugt werden.</source>
        <translation>Es konnte kein gestapeltes Bild erzeugt werden.</translation>
    </message>
</context>
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>HDR Methode</source>
        <translation>HDR-Methode</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>Wie die Belichtungsreihe zu einem HDR-Bild zusammengeführt wird.</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Szenario</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>Die Art der Aufnahme, nach der die Bilder gewichtet werden.</translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation>Diskrete Fusion (standard)</translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation>Integrale Fusion (Ultra HDR)</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>Das Verfahren, mit dem die Bilder zusammengeführt werden.</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Entfernt Geisterbilder, die durch Bewegung zwischen den Aufnahmen entstehen.</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>lokale Bewegungserkennung</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Erkennt Bewegung bereichsweise statt im ganzen Bild.</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Was sich in der Aufnahme bewegt.</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Wie stark Geisterbilder entfernt werden.</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Wie scharf die Übergänge korrigierter Bereiche sind.</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Für Panoramen: Bewegung am Bildrand wird anders behandelt.</translation>
    </message>
    <message>
        <source>Tiefenkarte</source>
        <translation>Tiefenkarte</translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation>Tiefenkarte invertieren</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Vertauscht nahe und ferne Bereiche der Tiefenkarte.</translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation>Tiefenkarte glätten</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Tooltip Depthmap Smooth Slider</source>
        <translation>Wie stark die Tiefenkarte geglättet wird.</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Tiefenkarte speichern</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Speichert die Tiefenkarte als Bilddatei.</translation>
    </message>
    <message>
        <source>HDR-Dynamik</source>
        <translation>HDR-Dynamik</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>Wie stark der Dynamikumfang des HDR-Bildes zusammengedrückt wird.</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>Der Dynamikumfang des HDR-Bildes.</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>Der gemessene Dynamikumfang in Blendenstufen.</translation>
    </message>
    <message>
        <source>Dynamik: nur im Vollbild-Modus</source>
        <translation>Dynamik: nur im Vollbild-Modus</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>HDR-Dynamik Optimierung</source>
        <translation>HDR-Dynamik-Optimierung</translation>
    </message>
    <message>
        <source>Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</source>
        <translation>Es wird empfohlen, die HDR-Dynamik-Optimierung im Vorschaumodus durchzuführen. Soll dieser vorübergehend aktiviert werden?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation>automatische Geisterbildkorrektur aktivieren?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation>automatische Geisterbildkorrektur deaktivieren?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</translation>
    </message>
    <message>
        <source>HDROperatorDockWidget ostrel</source>
        <translation>HDR-Berechnung</translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation>HDR-Vorgaben</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Fertige Einstellungen für die HDR-Berechnung.</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>Wie weich die Gewichtungen ineinander übergehen.</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>individuell</source>
        <translation>individuell</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export -&gt; Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Schließt die Bearbeitung ab und übergibt das Bild an Lightroom.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Schließt die Bearbeitung ab und übergibt das Bild an Photoshop.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Schließt die Bearbeitung ab und übergibt das Bild an Photoshop Elements.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Bricht die Übergabe ab.</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>Berechnet das HDR-Bild mit 32 Bit Genauigkeit.</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>Berechnet das HDR-Bild mit 64 Bit Genauigkeit.</translation>
    </message>
    <message>
        <source>Metrik: Tageslicht</source>
        <translation>Metrik: Tageslicht</translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation>Metrik: Landschaft</translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation>Metrik: blaue Stunde</translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation>Metrik: Architektur</translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation>Metrik: Innenraum</translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation>Metrik: Nachtaufnahme</translation>
    </message>
    <message>
        <source>Metrik: Innen &amp; Außen</source>
        <translation>Metrik: Innen &amp; Außen</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landschaft/Himmel</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Straßen/Gebäude</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>Menschen/Tiere</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sportwagen/Feuer</translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation>Hochkontrast</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation>Komprimiert</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Dynamik mit hohem Kontrast.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Ausgewogene Dynamik.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Stark zusammengedrückte Dynamik.</translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation>Entropie – scharf</translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation>Entropie – normal</translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation>Entropie – weich</translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation>Entropie – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset LumDist scharf</source>
        <translation>Luminanzabstand – scharf</translation>
    </message>
    <message>
        <source>HDR Preset LumDist normal</source>
        <translation>Luminanzabstand – normal</translation>
    </message>
    <message>
        <source>HDR Preset LumDist weich</source>
        <translation>Luminanzabstand – weich</translation>
    </message>
    <message>
        <source>HDR Preset LumDist sehr weich</source>
        <translation>Luminanzabstand – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix scharf</source>
        <translation>Farbmischung – scharf</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix weich</source>
        <translation>Farbmischung – weich</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix sehr weich</source>
        <translation>Farbmischung – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr scharf</source>
        <translation>Luminanz-Entropie – scharf</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr weich</source>
        <translation>Luminanz-Entropie – weich</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr sehr weich</source>
        <translation>Luminanz-Entropie – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB scharf</source>
        <translation>Luminanz RGB – scharf</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB weich</source>
        <translation>Luminanz RGB – weich</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB sehr weich</source>
        <translation>Luminanz RGB – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset linLum scharf</source>
        <translation>Lineare Luminanz – scharf</translation>
    </message>
    <message>
        <source>HDR Preset linLum weich</source>
        <translation>Lineare Luminanz – weich</translation>
    </message>
    <message>
        <source>HDR Preset linLum sehr weich</source>
        <translation>Lineare Luminanz – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset logLum scharf</source>
        <translation>Logarithmische Luminanz – scharf</translation>
    </message>
    <message>
        <source>HDR Preset logLum weich</source>
        <translation>Logarithmische Luminanz – weich</translation>
    </message>
    <message>
        <source>HDR Preset logLum sehr weich</source>
        <translation>Logarithmische Luminanz – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset quadLum scharf</source>
        <translation>Quadratische Luminanz – scharf</translation>
    </message>
    <message>
        <source>HDR Preset quadLum weich</source>
        <translation>Quadratische Luminanz – weich</translation>
    </message>
    <message>
        <source>HDR Preset quadLum sehr weich</source>
        <translation>Quadratische Luminanz – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset Sat scharf</source>
        <translation>Sättigung – scharf</translation>
    </message>
    <message>
        <source>HDR Preset Sat weich</source>
        <translation>Sättigung – weich</translation>
    </message>
    <message>
        <source>HDR Preset Sat sehr weich</source>
        <translation>Sättigung – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset absDist scharf</source>
        <translation>Absoluter Abstand – scharf</translation>
    </message>
    <message>
        <source>HDR Preset absDist normal</source>
        <translation>Absoluter Abstand – normal</translation>
    </message>
    <message>
        <source>HDR Preset absDist weich</source>
        <translation>Absoluter Abstand – weich</translation>
    </message>
    <message>
        <source>HDR Preset absDist sehr weich</source>
        <translation>Absoluter Abstand – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset Detail scharf</source>
        <translation>Detail – scharf</translation>
    </message>
    <message>
        <source>HDR Preset Detail weich</source>
        <translation>Detail – weich</translation>
    </message>
    <message>
        <source>HDR Preset Detail sehr weich</source>
        <translation>Detail – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail scharf</source>
        <translation>RGB-Detail – scharf</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail weich</source>
        <translation>RGB-Detail – weich</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail sehr weich</source>
        <translation>RGB-Detail – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist scharf</source>
        <translation>RGB-Absolutabstand – scharf</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist normal</source>
        <translation>RGB-Absolutabstand – normal</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist weich</source>
        <translation>RGB-Absolutabstand – weich</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist sehr weich</source>
        <translation>RGB-Absolutabstand – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie scharf</source>
        <translation>Maximale Entropie – scharf</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie normal</source>
        <translation>Maximale Entropie – normal</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie weich</source>
        <translation>Maximale Entropie – weich</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie sehr weich</source>
        <translation>Maximale Entropie – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE scharf</source>
        <translation>Fokusstapel MSE – scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE weich</source>
        <translation>Fokusstapel MSE – weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE sehr weich</source>
        <translation>Fokusstapel MSE – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE scharf</source>
        <translation>Fokusstapel MCE – scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE weich</source>
        <translation>Fokusstapel MCE – weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE sehr weich</source>
        <translation>Fokusstapel MCE – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE scharf</source>
        <translation>Fokusstapel PMSE – scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE weich</source>
        <translation>Fokusstapel PMSE – weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE sehr weich</source>
        <translation>Fokusstapel PMSE – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE scharf</source>
        <translation>Fokusstapel PMCE – scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE weich</source>
        <translation>Fokusstapel PMCE – weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE sehr weich</source>
        <translation>Fokusstapel PMCE – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB scharf</source>
        <translation>Fokusstapel RGB – scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB weich</source>
        <translation>Fokusstapel RGB – weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB sehr weich</source>
        <translation>Fokusstapel RGB – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar scharf</source>
        <translation>Fokusstapel Varianz – scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar weich</source>
        <translation>Fokusstapel Varianz – weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar sehr weich</source>
        <translation>Fokusstapel Varianz – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin scharf</source>
        <translation>Fokusstapel linear – scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin weich</source>
        <translation>Fokusstapel linear – weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin sehr weich</source>
        <translation>Fokusstapel linear – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum scharf</source>
        <translation>Fokusstapel Luminanz – scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum weich</source>
        <translation>Fokusstapel Luminanz – weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum sehr weich</source>
        <translation>Fokusstapel Luminanz – sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian scharf</source>
        <translation>Details entfernen (Median) – scharf</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian normal</source>
        <translation>Details entfernen (Median) – normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian weich</source>
        <translation>Details entfernen (Median) – weich</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM scharf</source>
        <translation>Details hervorheben (Luminanz) – scharf</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM normal</source>
        <translation>Details hervorheben (Luminanz) – normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM weich</source>
        <translation>Details hervorheben (Luminanz) – weich</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation>sehr weich</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Halo-Anpassung</source>
        <translation>Halo-Anpassung</translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation>Entrauschung</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation>Nacht-Tag</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRaverage</source>
        <translation>Durchschnitt: ein Verfahren, die Belichtungsreihe zu einem HDR-Bild zusammenzuführen.</translation>
    </message>
</context>
<context>
    <name>HDROptionsWindow</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Speicherformate</source>
        <translation>Speicherformate</translation>
    </message>
    <message>
        <source>Automatiken</source>
        <translation>Automatiken</translation>
    </message>
    <message>
        <source>Standardpfade</source>
        <translation>Standardpfade</translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation>Gamma-Optionen</translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation>HDR Gamma-Wert</translation>
    </message>
    <message>
        <source>Wird nur bei Fließkomma-Bildformaten genutzt.</source>
        <translation>Wird nur bei Fließkomma-Bildformaten genutzt.</translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation>HDR-Gamma in der Bildanzeige</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation>Anzeigesprache</translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation>Erfordert einen Neustart des Programms.</translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation>GPU-Beschleunigung</translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation>OpenCL verwenden</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Tooltips</translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation>Tooltips aktivieren</translation>
    </message>
    <message>
        <source>Fortschrittsanzeige</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>Fortschrittsbalken:</source>
        <translation>Fortschrittsbalken:</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation>Rückgängig-Speicherung</translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation>Rückgängig-Stufen in Projekten speichern</translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation>maximale Rückgängig-Stufen</translation>
    </message>
    <message>
        <source>beliebig</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation>minimal freier Speicherplatz</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Vorschaugröße</translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation>Vorschaugröße</translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation>1:1 Pixel</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>Megapixel</translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation>Exportformat:</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-Bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-Bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-Bit (*.tiff)</translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation>Exportdateien im Originalpfad speichern</translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation>Datei-Präfix:</translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation>Datei-Suffix:</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation>kleine Datei</translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation>Optimiertes JPEG</translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation>Progressives JPEG speichern</translation>
    </message>
    <message>
        <source>Tiff</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Zeilensprung</translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation>Primäre Anzeige</translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation>Erste Bildanzeige:</translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation>HDR-Bild</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tonemapping/Post-Processing</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>English GB</source>
        <translation>Englisch (GB)</translation>
    </message>
    <message>
        <source>Messagebox Erfordert einen Neustart des Programms.</source>
        <translation>Die neue Sprache wird nach einem Neustart des Programms angezeigt.</translation>
    </message>
    <message>
        <source>Das Abschalten der Sicherheitsabfragen ist gefährlich.</source>
        <translation>Das Abschalten der Sicherheitsabfragen ist gefährlich.</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Unzulässiger Export exe Pfad gefunden</source>
        <translation>Unzulässiger Pfad eines externen Programms gefunden</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Pfad auswählen</translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation>Programm auswählen</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm ostrel</source>
        <translation>&lt;h3&gt;Programm&lt;/h3&gt;&lt;p&gt;Ordner, Sprache, Rechenbeschleunigung, Fortschrittsanzeige, Projekte und Rückgängig-Speicher von Tavorin Vantix.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;Eine geänderte Sprache gilt nach dem nächsten Programmstart.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;h3&gt;Speicherformate&lt;/h3&gt;&lt;p&gt;Qualität und Kompression der JPEG-, TIFF- und PNG-Dateien, die das Programm schreibt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;h3&gt;Automatiken&lt;/h3&gt;&lt;p&gt;Was nach dem Laden zuerst erscheint, welche Rückfragen gestellt und wann Rückgängig-Punkte von selbst angelegt werden.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>Diese Einstellungen verändern die Berechnung aller Bilder.</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation>Glättungsmodus</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>SDTV</source>
        <translation>SDTV</translation>
    </message>
    <message>
        <source>HDTV</source>
        <translation>HDTV</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 5</source>
        <translation>Achtung: Abtastdichte Stufe 5</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Achtung: Abtastdichte Stufe 6</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden: %1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Belichtungsreihen</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Einzelbilder</translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation>Ergebnisbilder</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Ordner, in dem Projekte gespeichert und gesucht werden.</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Ordner, aus dem Belichtungsreihen geladen werden.</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Ordner, aus dem Einzelbilder geladen werden.</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Ordner, in dem Ergebnisbilder gespeichert werden.</translation>
    </message>
    <message>
        <source>PATH_PRESETS</source>
        <translation>Ordner der eigenen Voreinstellungen.</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>Der Gammawert, mit dem HDR-Bilder in Fließkommaformaten gespeichert werden.</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Wendet den HDR-Gammawert auch auf die Bildanzeige an.</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>OpenCL aktivieren/deaktivieren</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Tooltips ein- oder ausschalten</translation>
    </message>
    <message>
        <source>ProgressBar Nie</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>ProgressBar nach 1/2 Sekunden</source>
        <translation>nach 1/2 Sekunde</translation>
    </message>
    <message>
        <source>ProgressBar nach 1 Sekunden</source>
        <translation>nach 1 Sekunde</translation>
    </message>
    <message>
        <source>ProgressBar Immer</source>
        <translation>immer</translation>
    </message>
    <message>
        <source>tooltip ProgressBar ComboBox</source>
        <translation>Wann der Fortschrittsbalken einer Berechnung erscheint.</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>Wie stark Projektdateien komprimiert werden.</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>Speichert die Rückgängig-Punkte mit dem Projekt.</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>Wie viele Rückgängig-Punkte höchstens aufbewahrt werden.</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>Unter diesem freien Speicherplatz werden keine weiteren Rückgängig-Punkte angelegt.</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>Die Vorschau zeigt das Bild Pixel für Pixel.</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>Die Vorschau wird kleiner und schneller berechnet.</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>Die Größe der Vorschau in Megapixeln.</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>Das Dateiformat, in dem Bilder an externe Programme übergeben werden.</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Speichert exportierte Dateien neben dem Originalbild.</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Präfix eingeben</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Suffix eingeben</translation>
    </message>
    <message>
        <source>Suffix Extend on FileExist</source>
        <translation>Gibt es die Datei schon, wird eine fortlaufende Nummer angehängt.</translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation>Bildbearbeiter</translation>
    </message>
    <message>
        <source>Bildbearbeiter CS6</source>
        <translation>Bildbearbeiter CS6</translation>
    </message>
    <message>
        <source>Bildbearbeiter LR4</source>
        <translation>Bildbearbeiter LR4</translation>
    </message>
    <message>
        <source>Bildbearbeiter ELE11</source>
        <translation>Bildbearbeiter ELE11</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>Pfad des externen Programms.</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>Die JPEG-Qualität: höher ergibt bessere Bilder und größere Dateien.</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>Speichert JPEG-Dateien mit optimierter Kodierung.</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>Speichert JPEG-Dateien, die sich beim Laden schrittweise aufbauen.</translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation>nicht komprimiert</translation>
    </message>
    <message>
        <source>Packbits</source>
        <translation>PackBits</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Tif Compression Type</source>
        <translation>Die Kompression für TIFF-Dateien.</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>png compress normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>png compress maximal</source>
        <translation>maximal</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Png Compression Type</source>
        <translation>Die Kompression für PNG-Dateien.</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>Speichert PNG-Dateien mit Zeilensprung.</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>Was nach dem Laden zuerst angezeigt wird.</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation>Sicherheitsabfragen</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation>Sicherheitsabfragen immer anzeigen</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Fragt nach, bevor etwas gelöscht oder verworfen wird.</translation>
    </message>
    <message>
        <source>Informationsdialoge immer anzeigen</source>
        <translation>Informationsdialoge immer anzeigen</translation>
    </message>
    <message>
        <source>Tooltip Informationsdialoge CheckBox</source>
        <translation>Zeigt Hinweisfenster auch dann, wenn sie schon einmal erschienen sind.</translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation>automatische Rückgängig-Punkte</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation>automatischer Rückgängig-Punkt vor der RAW-Entwicklung</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Legt vor der RAW-Entwicklung einen Rückgängig-Punkt an.</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation>automatischer Rückgängig-Punkt vor dem HDR-Pinsel</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Legt vor dem Malen mit dem HDR-Pinsel einen Rückgängig-Punkt an.</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation>automatischer Rückgängig-Punkt vor der Sensorfehlerkorrektur</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Legt vor der Sensorfehlerkorrektur einen Rückgängig-Punkt an.</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation>automatischer Rückgängig-Punkt vor dem selektiven Zeichnen</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Legt vor dem selektiven Zeichnen einen Rückgängig-Punkt an.</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Bildvorbereitung</translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation>Bildvorbereitung bei Import anzeigen</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>Öffnet beim Laden von Bildern das Fenster der Bildvorbereitung.</translation>
    </message>
    <message>
        <source>Bildspeicherung</source>
        <translation>Bildspeicherung</translation>
    </message>
    <message>
        <source>Beim Speichern CropWindow anzeigen</source>
        <translation>Beim Speichern den Zuschnitt anzeigen</translation>
    </message>
    <message>
        <source>Tooltip AutoSaveImageCropWindowCheckBox CheckBox</source>
        <translation>Öffnet vor dem Speichern das Zuschnittfenster.</translation>
    </message>
    <message>
        <source>Einstellungen auf Standardwerte zurücksetzen</source>
        <translation>Einstellungen auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English US</source>
        <translation>Englisch (US)</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation>Berechnungsqualität</translation>
    </message>
    <message>
        <source>minimal</source>
        <translation>minimal</translation>
    </message>
    <message>
        <source>maximal</source>
        <translation>maximal</translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation>Höhere Qualität rechnet genauer und langsamer.</translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation>Superquadrik</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>klein</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>groß</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>Die Form der Filterumgebung, von rund bis eckig.</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>ultra</source>
        <translation>ultra</translation>
    </message>
    <message>
        <source>extrem</source>
        <translation>extrem</translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation>ultimativ</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>Wie dicht das Bild bei der Berechnung abgetastet wird.</translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation>HDR-Optionen</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinear</translation>
    </message>
    <message>
        <source>Quadlinear</source>
        <translation>Quadlinear</translation>
    </message>
    <message>
        <source>m_pBlurModeComboBox</source>
        <translation>Wie Zwischenwerte bei der Glättung berechnet werden.</translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation>Belichtungskurve</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Verschiebt die Belichtung des HDR-Bildes zu dunkel oder hell.</translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation>Tonemapping-Optionen</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>Wie oft das Tonemapping wiederholt wird.</translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation>Luminanzkonvertierung</translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation>Gewichte der Farbkanäle bei der Umrechnung in Helligkeit.</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Anteil des Rotkanals an der Helligkeit.</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Anteil des Grünkanals an der Helligkeit.</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Anteil des Blaukanals an der Helligkeit.</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Übernimmt die Einstellungen und schließt das Fenster.</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Schließt das Fenster, ohne die Änderungen zu übernehmen.</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Übernimmt die Einstellungen; das Fenster bleibt offen.</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>Vorschau der Filterumgebung bei dieser Qualität.</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>Vorschau der Belichtungskurve.</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>Farbiges Beispielbild.</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>Das Beispielbild in Helligkeit umgerechnet.</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama-Ansicht</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Stellt die Anfangsansicht wieder her.</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Kehrt die senkrechte Zugrichtung der Maus um.</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Kehrt die waagerechte Zugrichtung der Maus um.</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Rundgang</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Lässt die Ansicht selbsttätig durch das Panorama wandern.</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Schließt den Panorama-Betrachter.</translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>eSplGradation custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>Überbelichtet</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>Unterbelichtet</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>Spreizen</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>Stark komprimieren</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>Stark spreizen</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>Helles Licht</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>Tiefe Schatten</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Künstlerisch</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>Invertiert</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>Extreme</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>Gleichmäßig schwach</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>Extreme ausnehmen</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>Lichter schützen</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>Schatten schützen</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>Lichter und Schatten schützen</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Wählt die Position mit einem Klick ins Bild.</translation>
    </message>
    <message>
        <source>tooltip SplineToClipboard</source>
        <translation>Kopiert die Kurve in die Zwischenablage.</translation>
    </message>
    <message>
        <source>tooltip SplineFromClipboard</source>
        <translation>Fügt eine Kurve aus der Zwischenablage ein.</translation>
    </message>
    <message>
        <source>tooltip SaveSpline</source>
        <translation>Speichert die Kurve in einer Datei.</translation>
    </message>
    <message>
        <source>tooltip LoadSpline</source>
        <translation>Lädt eine Kurve aus einer Datei.</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>m_pFilterAllAct</source>
        <translation>Alle Filter</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Verbessern</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>Künstlerisch</translation>
    </message>
    <message>
        <source>m_pFilterMaskAct</source>
        <translation>Masken</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>Keine Filter</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>HDRPostProcessingDockWidget ostrel VERSION_NORMAL</source>
        <translation>Tonemapping und Post-Processing</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation>Geometrien einfügen</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Alle Geometrien löschen</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation>Sollen alle Geometrien für diesen Effekt entfernt werden?</translation>
    </message>
    <message>
        <source>Finalisieren Ostrel</source>
        <translation>Fertigstellen</translation>
    </message>
    <message>
        <source>Experte Ostrel</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Zeigt alle Filter und ihre Regler zum freien Bearbeiten.</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Tonemapping</translation>
    </message>
    <message>
        <source>tooltip Tonemapping groupBox</source>
        <translation>Die Verfahren, die das HDR-Bild in ein darstellbares Bild umsetzen.</translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation>Post-Processing-Filter</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Filter für Farbe, Schärfe, Geometrie und Effekte; ein Doppelklick fügt sie hinzu.</translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation>gewählte Filter</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>Die Filter des Bildes in der Reihenfolge, in der sie angewendet werden.</translation>
    </message>
    <message>
        <source>alle gewählten Filter aktivieren</source>
        <translation>alle gewählten Filter aktivieren</translation>
    </message>
    <message>
        <source>alle bis zum selektierten Filter einschalten</source>
        <translation>alle bis zum ausgewählten Filter einschalten</translation>
    </message>
    <message>
        <source>nur selektierten Filter einschalten</source>
        <translation>nur den ausgewählten Filter einschalten</translation>
    </message>
    <message>
        <source>alle gewählten Filter deaktivieren</source>
        <translation>alle gewählten Filter deaktivieren</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-Grad-Panoramamodus</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Behandelt das Bild als Rundumpanorama, dessen Ränder aneinander anschließen.</translation>
    </message>
    <message>
        <source>Tooltip Radiusanzeige ein/aus</source>
        <translation>Zeigt den Wirkungsradius des Filters im Bild.</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>Tooltip RadarWindow Button</source>
        <translation>Öffnet das Vergleichsfenster mit dem Ausschnitt der Lupe.</translation>
    </message>
    <message>
        <source>RadarWindow Button</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>Ein vergrößerter Ausschnitt des Ergebnisbildes.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info RAW Message Text</source>
        <translation>Die RAW-Anpassung verändert die Ausgangsbilder; die Einstellungen des Post-Processings bleiben erhalten.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info SelectivePainter Message Text</source>
        <translation>Mit dem Selektiv-Pinsel malen Sie Bereiche, in denen das Post-Processing stärker oder schwächer wirkt.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info StencilPainter Message Text</source>
        <translation>Mit dem Stempel übertragen Sie Bildbereiche, um Sensorflecken und Störungen zu entfernen.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info Message Box Title</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vergleichsansicht</source>
        <translation>Vergleichsansicht</translation>
    </message>
    <message>
        <source>Layer Effekt: </source>
        <translation>Ebeneneffekt: </translation>
    </message>
    <message>
        <source>Blendmode Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blendmode Aufhellen</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Blendmode Addieren</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Blendmode begrenzt Addieren</source>
        <translation>Begrenzt addieren</translation>
    </message>
    <message>
        <source>Blendmode Differenz Addieren</source>
        <translation>Differenz addieren</translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation>Doppelte Stärke</translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation>Kubisch</translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation>Euklidisch</translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation>Überblenden</translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation>Negation</translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation>Ausschluss</translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation>Invers addieren</translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation>Negativ multiplizieren</translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation>Weiches Licht</translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation>Hartes Licht</translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation>Lineares Licht</translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation>Strahlendes Licht</translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation>Lichtpunkt</translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation>Farbig abwedeln</translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation>Farbig nachbelichten</translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation>Linear abwedeln</translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation>Linear nachbelichten</translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation>Reflektieren</translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation>Farbe expandieren</translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation>Farbe komprimieren</translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation>Harte Mischung</translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation>Quadratische Division</translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation>Phoenix</translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Blendmode tiefe Schatten</source>
        <translation>Tiefe Schatten</translation>
    </message>
    <message>
        <source>Blendmode Schatten dominieren</source>
        <translation>Schatten dominieren</translation>
    </message>
    <message>
        <source>Blendmode Mitteltöne dominieren</source>
        <translation>Mitteltöne dominieren</translation>
    </message>
    <message>
        <source>Blendmode Lichter dominieren</source>
        <translation>Lichter dominieren</translation>
    </message>
    <message>
        <source>Blendmode helle Lichter</source>
        <translation>Helle Lichter</translation>
    </message>
    <message>
        <source>Blendmode Graustufen dominieren</source>
        <translation>Graustufen dominieren</translation>
    </message>
    <message>
        <source>Blendmode Farben dominieren</source>
        <translation>Farben dominieren</translation>
    </message>
    <message>
        <source>Blendmode Rotkanal</source>
        <translation>Rotkanal</translation>
    </message>
    <message>
        <source>Blendmode Grünkanal</source>
        <translation>Grünkanal</translation>
    </message>
    <message>
        <source>Blendmode Blaukanal</source>
        <translation>Blaukanal</translation>
    </message>
    <message>
        <source>Blendmode kein Rotkanal</source>
        <translation>Kein Rotkanal</translation>
    </message>
    <message>
        <source>Blendmode kein Grünkanal</source>
        <translation>Kein Grünkanal</translation>
    </message>
    <message>
        <source>Blendmode kein Blaukanal</source>
        <translation>Kein Blaukanal</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>tooltip ColorTones Deckkraft Slider</source>
        <translation>Wie stark die Farbtonung wirkt.</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>tooltip ColorTones Saturation Slider</source>
        <translation>Die Sättigung der Tonungsfarbe.</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>tooltip ColorTones Angle Slider</source>
        <translation>Der Farbton der Tonung.</translation>
    </message>
    <message>
        <source>Farbtonungen</source>
        <translation>Farbtonungen</translation>
    </message>
    <message>
        <source>tooltip Farbtonungen Groupbox</source>
        <translation>Fertige Farbtonungen für das Ergebnisbild.</translation>
    </message>
    <message>
        <source>Tooltip ColorTones Reset</source>
        <translation>Entfernt die Farbtonung.</translation>
    </message>
    <message>
        <source>Grauwandlung</source>
        <translation>Grauwandlung</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter Reset</source>
        <translation>Entfernt den Farbfilter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter weiss</source>
        <translation>Graustufen ohne Farbfilter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter rot</source>
        <translation>Graustufen wie mit einem Rotfilter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter orange</source>
        <translation>Graustufen wie mit einem Orangefilter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter gelb</source>
        <translation>Graustufen wie mit einem Gelbfilter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter grun</source>
        <translation>Graustufen wie mit einem Grünfilter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter cyan</source>
        <translation>Graustufen wie mit einem Cyanfilter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter blau</source>
        <translation>Graustufen wie mit einem Blaufilter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter violett</source>
        <translation>Graustufen wie mit einem Violettfilter.</translation>
    </message>
    <message>
        <source>-180°</source>
        <translation>-180°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>tooltip Greyscale Farbton Slider</source>
        <translation>Der Farbton des Farbfilters.</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>tooltip Greyscale Intensity Slider</source>
        <translation>Wie stark der Farbfilter wirkt.</translation>
    </message>
    <message>
        <source>Lichtwirkung</source>
        <translation>Lichtwirkung</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung im Tonemapping</source>
        <translation>Die Lichtstimmung, mit der das Tonemapping rechnet.</translation>
    </message>
    <message>
        <source>Tageslicht</source>
        <translation>Tageslicht</translation>
    </message>
    <message>
        <source>Dämmerung</source>
        <translation>Dämmerung</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Tageslicht</source>
        <translation>Helle, klare Stimmung wie bei Tageslicht.</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Dämmerung</source>
        <translation>Weiche Stimmung wie in der Dämmerung.</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Nacht</source>
        <translation>Dunkle Stimmung wie bei Nacht.</translation>
    </message>
    <message>
        <source>Detailschutz</source>
        <translation>Detailschutz</translation>
    </message>
    <message>
        <source>tooltip TM Detailschutz Slider</source>
        <translation>Wie stark feine Details beim Tonemapping erhalten bleiben.</translation>
    </message>
    <message>
        <source>Tooltip LayerMode Browser Button</source>
        <translation>Zeigt alle Überblendmodi zur Auswahl.</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>Wie stark der Filter mit dem Bild darunter überblendet wird.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Begrenzt den Filter auf gezeichnete Bereiche.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Kopiert die Bereiche dieses Filters.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Fügt kopierte Bereiche ein.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Löscht alle Bereiche dieses Filters.</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Wählt die Textur dieses Reglers.</translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation>keine Parameter verfügbar</translation>
    </message>
    <message>
        <source>Titel Echtzeit-Wiedergabe</source>
        <translation>Echtzeit-Wiedergabe</translation>
    </message>
    <message>
        <source>Message Echtzeit-Wiedergabe nur im Preview Mode</source>
        <translation>Die Echtzeit-Wiedergabe ist nur im Vorschaumodus möglich. Soll der Vorschaumodus eingeschaltet werden?</translation>
    </message>
    <message>
        <source>Operator entfernen</source>
        <translation>Filter entfernen</translation>
    </message>
    <message>
        <source>Soll der Operator &quot;%1&quot; aus der Liste entfernt werden?</source>
        <translation>Soll der Filter &quot;%1&quot; aus der Liste entfernt werden?</translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation>Alle Filter entfernen</translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation>Sollen alle Filter aus der Liste entfernt werden?</translation>
    </message>
    <message>
        <source>Struktur-Assistent</source>
        <translation>Struktur-Assistent</translation>
    </message>
    <message>
        <source>tooltip Struktur-Assistent</source>
        <translation>Verstärkt Strukturen passend zum Motiv.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ keiner</source>
        <translation>Keine Strukturverstärkung.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Landschaft</source>
        <translation>Strukturen für Landschaften.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Altstadt</source>
        <translation>Strukturen für Altstädte und Gemäuer.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Strand</source>
        <translation>Strukturen für Strand und Meer.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Blumen</source>
        <translation>Strukturen für Blumen und Pflanzen.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wald</source>
        <translation>Strukturen für Wald und Laub.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wüste</source>
        <translation>Strukturen für Wüste und Sand.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schneeberge</source>
        <translation>Strukturen für verschneite Berge.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schärfe</source>
        <translation>Betont die Schärfe.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Helligkeit</source>
        <translation>Betont die Helligkeitsunterschiede.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Farbe</source>
        <translation>Betont die Farben.</translation>
    </message>
    <message>
        <source>tooltip Struktur anzeigen</source>
        <translation>Zeigt, wo die Strukturverstärkung wirkt.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Zero</source>
        <translation>Setzt die Strukturverstärkung auf null.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Full</source>
        <translation>Setzt die Strukturverstärkung auf voll.</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>tooltip Struktur Slider</source>
        <translation>Wie stark die Strukturen verstärkt werden.</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>tooltip Struktur Glättung Slider</source>
        <translation>Wie weich die verstärkten Strukturen auslaufen.</translation>
    </message>
    <message>
        <source>nicht verfügbar</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>Tooltip Colortones 1</source>
        <translation>Sepiatonung in warmem Braun.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 2</source>
        <translation>Kräftige Blautonung.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 3</source>
        <translation>Grüntonung.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 4</source>
        <translation>Cyantonung.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 5</source>
        <translation>Smaragdgrüne Tonung.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 6</source>
        <translation>Violetttonung.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 7</source>
        <translation>Goldtonung.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 8</source>
        <translation>Rottonung.</translation>
    </message>
    <message>
        <source>ImageInfo Kameramodell</source>
        <translation>Kameramodell</translation>
    </message>
    <message>
        <source>ImageInfo Brennweite</source>
        <translation>Brennweite</translation>
    </message>
    <message>
        <source>ImageInfo Blende</source>
        <translation>Blende</translation>
    </message>
    <message>
        <source>ImageInfo Belichtungszeit</source>
        <translation>Belichtungszeit</translation>
    </message>
    <message>
        <source>ImageInfo Iso-Wert</source>
        <translation>ISO-Wert</translation>
    </message>
    <message>
        <source>ImageInfo Datum</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>ImageInfo Uhrzeit</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>ImageInfo Maße</source>
        <translation>Maße</translation>
    </message>
    <message>
        <source>ImageInfo Ausgabegröße</source>
        <translation>Ausgabegröße</translation>
    </message>
    <message>
        <source>ImageInfo Dpi</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Abkürzung Januar</source>
        <translation>Jan.</translation>
    </message>
    <message>
        <source>Abkürzung Februar</source>
        <translation>Feb.</translation>
    </message>
    <message>
        <source>Abkürzung Maerz</source>
        <translation>März</translation>
    </message>
    <message>
        <source>Abkürzung April</source>
        <translation>Apr.</translation>
    </message>
    <message>
        <source>Abkürzung Mai</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>Abkürzung Juni</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>Abkürzung Juli</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>Abkürzung August</source>
        <translation>Aug.</translation>
    </message>
    <message>
        <source>Abkürzung September</source>
        <translation>Sep.</translation>
    </message>
    <message>
        <source>Abkürzung Oktober</source>
        <translation>Okt.</translation>
    </message>
    <message>
        <source>Abkürzung November</source>
        <translation>Nov.</translation>
    </message>
    <message>
        <source>Abkürzung Dezember</source>
        <translation>Dez.</translation>
    </message>
    <message>
        <source>ImageInfo Header</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>Tooltip ImageInfo Area</source>
        <translation>Kamera, Aufnahmedaten und Größe des aktuellen Bildes.</translation>
    </message>
    <message>
        <source>Abkürzung Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Abkürzung MegaPixel</source>
        <translation>MP</translation>
    </message>
    <message>
        <source>Abkürzung Dpi</source>
        <translation>dpi</translation>
    </message>
    <message>
        <source>Abkürzung cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Abkürzung inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>ImageInfo no Data</source>
        <translation>Keine Bilddaten</translation>
    </message>
    <message>
        <source>optimale Entrauschung</source>
        <translation>optimale Entrauschung</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Optimal</source>
        <translation>Entrauscht das Bild automatisch.</translation>
    </message>
    <message>
        <source>schwächer</source>
        <translation>schwächer</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>stärker</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Slider</source>
        <translation>Abweichung von der optimalen Entrauschung.</translation>
    </message>
    <message>
        <source>optimaler Tonwert</source>
        <translation>optimaler Tonwert</translation>
    </message>
    <message>
        <source>tooltip Gamma Optimal</source>
        <translation>Stellt den Tonwert automatisch ein.</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>tooltip Gamma Slider</source>
        <translation>Abweichung vom optimalen Tonwert.</translation>
    </message>
    <message>
        <source>optimale Klarheit</source>
        <translation>optimale Klarheit</translation>
    </message>
    <message>
        <source>tooltip Klarheit Optimal</source>
        <translation>Stellt die Klarheit automatisch ein.</translation>
    </message>
    <message>
        <source>tooltip Klarheit Slider</source>
        <translation>Abweichung von der optimalen Klarheit.</translation>
    </message>
    <message>
        <source>optimale Dynamik</source>
        <translation>optimale Dynamik</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Optimal</source>
        <translation>Stellt die Farbdynamik automatisch ein.</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Slider</source>
        <translation>Abweichung von der optimalen Farbdynamik.</translation>
    </message>
    <message>
        <source>optimale Schärfe</source>
        <translation>optimale Schärfe</translation>
    </message>
    <message>
        <source>tooltip Schärfen Optimal</source>
        <translation>Schärft das Bild automatisch.</translation>
    </message>
    <message>
        <source>tooltip Schärfen Slider</source>
        <translation>Abweichung von der optimalen Schärfe.</translation>
    </message>
    <message>
        <source>Optimierungstyp: natürlich</source>
        <translation>Optimierungstyp: natürlich</translation>
    </message>
    <message>
        <source>Optimierungstyp: brillant</source>
        <translation>Optimierungstyp: brillant</translation>
    </message>
    <message>
        <source>Optimierungstyp: fein</source>
        <translation>Optimierungstyp: fein</translation>
    </message>
    <message>
        <source>Optimierungstyp: weich</source>
        <translation>Optimierungstyp: weich</translation>
    </message>
    <message>
        <source>Optimierungstyp: intensiv</source>
        <translation>Optimierungstyp: intensiv</translation>
    </message>
    <message>
        <source>Optimierungstyp: gedeckte Farben</source>
        <translation>Optimierungstyp: gedeckte Farben</translation>
    </message>
    <message>
        <source>Optimierungstyp: High Key</source>
        <translation>Optimierungstyp: High Key</translation>
    </message>
    <message>
        <source>Optimierungstyp: Low Key</source>
        <translation>Optimierungstyp: Low Key</translation>
    </message>
    <message>
        <source>Optimierungs-Assistent</source>
        <translation>Optimierungs-Assistent</translation>
    </message>
    <message>
        <source>tooltip Optimierungs-Assistent</source>
        <translation>Automatische Korrekturen des Bildes.</translation>
    </message>
    <message>
        <source>Tooltip OptimizerVarianten Browser Button</source>
        <translation>Zeigt alle Optimierungstypen zur Auswahl.</translation>
    </message>
    <message>
        <source>Tooltip OptimizeType Combobox</source>
        <translation>Der Optimierungstyp.</translation>
    </message>
    <message>
        <source>Tooltip Optimizer Reset</source>
        <translation>Löscht alle Trends.</translation>
    </message>
    <message>
        <source>Alle aktivieren</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>tooltip Optimize Alle aktivieren</source>
        <translation>Schaltet alle Korrekturen ein.</translation>
    </message>
    <message>
        <source>Alle abschalten</source>
        <translation>Alle abschalten</translation>
    </message>
    <message>
        <source>tooltip Optimize Alles abschalten</source>
        <translation>Schaltet alle Korrekturen aus.</translation>
    </message>
    <message>
        <source>tooltip OptimizerOpacity Slider</source>
        <translation>Deckkraft der Korrekturen.</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export -&gt; Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Abschließen und das Ergebnis an Lightroom übergeben.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Abschließen und das Ergebnis an Photoshop übergeben.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Abschließen und das Ergebnis an Photoshop Elements übergeben.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Beendet das Programm ohne Übergabe.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Title</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Box Tooltip</source>
        <translation>RAW-Entwicklung, lokale Anpassungen und Korrekturfenster.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen</source>
        <translation>RAW-Entwicklung</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen Tooltip</source>
        <translation>Öffnet die RAW-Entwicklung.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen</source>
        <translation>Lokale Anpassungen</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen Tooltip</source>
        <translation>Öffnet das Fenster für lokale Anpassungen.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen</source>
        <translation>Korrekturfenster</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen Tooltip</source>
        <translation>Öffnet das Korrekturfenster für Kratzer und Sensorflecken.</translation>
    </message>
    <message>
        <source>Kratzer/Sensorverunreinigungen</source>
        <translation>Kratzer/Sensorverunreinigungen</translation>
    </message>
    <message>
        <source>tooltip Kratzer &amp; Sensorfehler</source>
        <translation>Entfernt Kratzer und Sensorflecken.</translation>
    </message>
    <message>
        <source>Korrekturfenster Öffnen</source>
        <translation>Korrekturfenster öffnen</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Öffnet das Korrekturfenster.</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Schaltet die Korrekturen ein oder aus.</translation>
    </message>
    <message>
        <source>lokale Anpassungen</source>
        <translation>lokale Anpassungen</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter</source>
        <translation>Bearbeitet einzelne Bildbereiche.</translation>
    </message>
    <message>
        <source>Lokale Anpassungen öffnen</source>
        <translation>Lokale Anpassungen öffnen</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter Öffnen</source>
        <translation>Öffnet das Fenster für lokale Anpassungen.</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter an/aus</source>
        <translation>Schaltet die lokalen Anpassungen ein oder aus.</translation>
    </message>
    <message>
        <source>Web-Animationen</source>
        <translation>Web-Animationen</translation>
    </message>
    <message>
        <source>tooltip Web-Animationen</source>
        <translation>Speichert das Ergebnis als Animation für Webseiten.</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Title</source>
        <translation>Titel der Animation.</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Autor</source>
        <translation>Autor der Animation.</translation>
    </message>
    <message>
        <source>Jpg-Qualität</source>
        <translation>JPG-Qualität</translation>
    </message>
    <message>
        <source>tooltip Jpg-Qualität</source>
        <translation>Qualität der JPG-Bilder der Animation.</translation>
    </message>
    <message>
        <source>Web-Animation speichern</source>
        <translation>Web-Animation speichern</translation>
    </message>
    <message>
        <source>tooltip Web-Animation speichern</source>
        <translation>Speichert die Web-Animation.</translation>
    </message>
    <message>
        <source>Quality Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>Quality Denoise Slider Tooltip</source>
        <translation>Nach rechts entrauschen, nach links schärfen.</translation>
    </message>
    <message>
        <source>Quality Info Denoise Message Text</source>
        <translation>Das Bildrauschen in gleichmäßigen Flächen, verglichen mit seinem Zielwert.</translation>
    </message>
    <message>
        <source>Quality Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Quality Brightness Slider Tooltip</source>
        <translation>Hellt das Bild auf oder dunkelt es ab.</translation>
    </message>
    <message>
        <source>Quality Info Brightness Message Text</source>
        <translation>Die mittlere Helligkeit, verglichen mit ihrem Zielwert.</translation>
    </message>
    <message>
        <source>Quality Brillanz</source>
        <translation>Brillanz</translation>
    </message>
    <message>
        <source>Quality Brillanz Slider Tooltip</source>
        <translation>Spreizt oder staucht die Tonwerte.</translation>
    </message>
    <message>
        <source>Quality Info Brillance Message Text</source>
        <translation>Die Spreizung der Tonwerte, verglichen mit ihrem Zielwert.</translation>
    </message>
    <message>
        <source>Quality Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Quality Farbe Slider Tooltip</source>
        <translation>Verstärkt oder mindert die Farben.</translation>
    </message>
    <message>
        <source>Quality Info Color Message Text</source>
        <translation>Die Farbigkeit, verglichen mit ihrem Zielwert.</translation>
    </message>
    <message>
        <source>Quality Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Quality Details Slider Tooltip</source>
        <translation>Hebt feine Details hervor oder glättet sie.</translation>
    </message>
    <message>
        <source>Quality Info Details Message Text</source>
        <translation>Die feinen Details, verglichen mit ihrem Zielwert.</translation>
    </message>
    <message>
        <source>Quality Sharpen</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Quality Sharpen Slider Tooltip</source>
        <translation>Schärft das Bild oder macht es weicher.</translation>
    </message>
    <message>
        <source>Quality Info Sharpen Message Text</source>
        <translation>Die Schärfe in detailreichen Flächen, verglichen mit ihrem Zielwert.</translation>
    </message>
    <message>
        <source>QualityInfo Denoise Text</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>QualityInfo Brightness Text</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>QualityInfo Brillance Text</source>
        <translation>Brillanz</translation>
    </message>
    <message>
        <source>QualityInfo Color Text</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>QualityInfo Details Text</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>QualityInfo Sharpen Text</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>QualityInfo Header</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>QualityInfo GlobalQuality</source>
        <translation>Gesamtqualität des Ergebnisses.</translation>
    </message>
    <message>
        <source>QualityInfo Processed Text</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>QualityInfo Original Text</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Quality Header</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Quality Header Tooltip</source>
        <translation>Sechs Regler für die Bildqualität; die Pfeile zeigen die Richtung zum Zielwert.</translation>
    </message>
    <message>
        <source>Quality Auto Button</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Quality Auto Button Tooltip</source>
        <translation>Stellt die Qualitätsregler automatisch ein.</translation>
    </message>
    <message>
        <source>Quality Reset Button</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Quality Reset Button Tooltip</source>
        <translation>Setzt alle Qualitätsregler zurück.</translation>
    </message>
    <message>
        <source>tooltip QualitySlider LR Button</source>
        <translation>Richtung, in die der Regler das Bild dem Zielwert näherbringt.</translation>
    </message>
    <message>
        <source>Quality Auto Button Off</source>
        <translation>Automatisch erledigt</translation>
    </message>
    <message>
        <source>Quality Info Processed Message Text</source>
        <translation>Die Gesamtqualität des bearbeiteten Bildes.</translation>
    </message>
    <message>
        <source>Quality Info Original Message Text</source>
        <translation>Die Gesamtqualität des Originalbildes.</translation>
    </message>
    <message>
        <source>Quality Info Message Box Title</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>organisch</source>
        <translation>organisch</translation>
    </message>
    <message>
        <source>blauer Himmel</source>
        <translation>blauer Himmel</translation>
    </message>
    <message>
        <source>Wolken/Nebel</source>
        <translation>Wolken/Nebel</translation>
    </message>
    <message>
        <source>andere</source>
        <translation>andere</translation>
    </message>
    <message>
        <source>Himmel</source>
        <translation>Himmel</translation>
    </message>
    <message>
        <source>Holz/Steine</source>
        <translation>Holz/Steine</translation>
    </message>
    <message>
        <source>Beton/Wolken</source>
        <translation>Beton/Wolken</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>Wasser/Himmel</source>
        <translation>Wasser/Himmel</translation>
    </message>
    <message>
        <source>Wolken/Gischt</source>
        <translation>Wolken/Gischt</translation>
    </message>
    <message>
        <source>Blüten</source>
        <translation>Blüten</translation>
    </message>
    <message>
        <source>grünes Laub</source>
        <translation>grünes Laub</translation>
    </message>
    <message>
        <source>Herbstlaub</source>
        <translation>Herbstlaub</translation>
    </message>
    <message>
        <source>Himmel/Wolken</source>
        <translation>Himmel/Wolken</translation>
    </message>
    <message>
        <source>Sand/Steine</source>
        <translation>Sand/Steine</translation>
    </message>
    <message>
        <source>Schnee/Wolken</source>
        <translation>Schnee/Wolken</translation>
    </message>
    <message>
        <source>hohe Schärfe</source>
        <translation>hohe Schärfe</translation>
    </message>
    <message>
        <source>mittlere Schärfe</source>
        <translation>mittlere Schärfe</translation>
    </message>
    <message>
        <source>geringe Schärfe</source>
        <translation>geringe Schärfe</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>kräftige Farbe</source>
        <translation>kräftige Farbe</translation>
    </message>
    <message>
        <source>normale Farbe</source>
        <translation>normale Farbe</translation>
    </message>
    <message>
        <source>gringe Farbe</source>
        <translation>geringe Farbe</translation>
    </message>
    <message>
        <source>Optimierungen einschalten?</source>
        <translation>Optimierungen einschalten?</translation>
    </message>
    <message>
        <source>Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen aktivieren?</source>
        <translation>Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen aktivieren?</translation>
    </message>
    <message>
        <source>Filmtyp</source>
        <translation>Filmtyp</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp ResetButton</source>
        <translation>Filmtyp zurücksetzen: kein Filmtyp.</translation>
    </message>
    <message>
        <source>Tooltip FilmType Browser Button</source>
        <translation>Alle Filmtypen nebeneinander am aktuellen Bild vergleichen und einen auswählen.</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp</source>
        <translation>Filmtyp: ein Bildeindruck, der einen fotografischen Film nachahmt.</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PreButton</source>
        <translation>Den Filmtyp vor den Effekten anwenden.</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PostButton</source>
        <translation>Den Filmtyp nach den Effekten anwenden.</translation>
    </message>
    <message>
        <source>tooltip Filmtype Intensity Slider</source>
        <translation>Wie stark der Filmtyp wirkt.</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>tooltip Filmtype Graining Slider</source>
        <translation>Stärke des Filmkorns.</translation>
    </message>
    <message>
        <source>Alle Trends löschen?</source>
        <translation>Alle Trends löschen?</translation>
    </message>
    <message>
        <source>Sollen alle Trends gelöscht werden?</source>
        <translation>Sollen alle Trends gelöscht werden?</translation>
    </message>
    <message>
        <source>Arbeitsgröße %1 x %2</source>
        <translation>Arbeitsgröße %1 x %2</translation>
    </message>
</context>
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>Voreinstellungen kombinieren</source>
        <translation>Voreinstellungen kombinieren</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>Erste Voreinstellung: ihre Operatoren laufen zuerst</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>Zweite Voreinstellung: ihre Operatoren folgen</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>Ergebnis der Kombination</translation>
    </message>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>Voreinstellung A</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Voreinstellung B</translation>
    </message>
    <message>
        <source>Addieren</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Kombinieren</translation>
    </message>
    <message>
        <source>Kombinieren ausführen</source>
        <translation>Kombination speichern</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Kombinieren abbrechen</source>
        <translation>Kombinieren abbrechen</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Vergeben Sie einen Namen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>&lt;h3&gt;Voreinstellungen kombinieren&lt;/h3&gt;&lt;p&gt;Wählen Sie zwei Voreinstellungen. Die neue Voreinstellung wendet erst die Operatoren von A und dann die von B an.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation>Voreinstellung zurücksetzen</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich zurückgesetzt werden?</source>
        <translation>Soll die Voreinstellung &quot;%1&quot; wirklich zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Voreinstellung kopieren</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Vergeben Sie einen Namen:</translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation>Voreinstellung umbenennen</translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation>Vergeben Sie einen neuen Namen:</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Voreinstellung löschen</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich gelöscht werden?</source>
        <translation>Soll die Voreinstellung &quot;%1&quot; wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Nach vorne</source>
        <translation>Nach vorne</translation>
    </message>
    <message>
        <source>Nach hinten</source>
        <translation>Nach hinten</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Alle</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Natürlich</source>
        <translation>Natürlich</translation>
    </message>
    <message>
        <source>Surreal</source>
        <translation>Surreal</translation>
    </message>
    <message>
        <source>Landschaft</source>
        <translation>Landschaft</translation>
    </message>
    <message>
        <source>Architektur</source>
        <translation>Architektur</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source>Künstlerisch</source>
        <translation>Künstlerisch</translation>
    </message>
    <message>
        <source>Preset Title Ostrel</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Kritischer Fehler</translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation>Keine Post-Processing-Voreinstellungen gefunden! Bitte installieren Sie das Programm neu...</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget ostrel</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>tooltip PresetBrowser erstellen</source>
        <translation>Zeigt die Voreinstellungen als Vorschaubilder des aktuellen Bildes.</translation>
    </message>
    <message>
        <source>Browser öffnen</source>
        <translation>Browser öffnen</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox FAMILY_OSTREL</source>
        <translation>Ein Klick auf ein Vorschaubild übernimmt die Voreinstellung.</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gespeichert werden: %1</source>
        <translation>Die Voreinstellung konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gelöscht werden: %1</source>
        <translation>Die Voreinstellung konnte nicht gelöscht werden: %1</translation>
    </message>
    <message>
        <source>Galerie</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>HTML-Galerie aller sichtbaren Presets erstellen</source>
        <translation>HTML-Galerie aller sichtbaren Presets erstellen</translation>
    </message>
    <message>
        <source>Kombi</source>
        <translation>Kombi</translation>
    </message>
    <message>
        <source>Zwei Presets kombinieren</source>
        <translation>Zwei Presets kombinieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Presets importieren</source>
        <translation>Presets importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Preset exportieren</source>
        <translation>Preset exportieren</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Leere Auswahl</source>
        <translation>Leere Auswahl</translation>
    </message>
    <message>
        <source>Aktuell sind keine Voreinstellungen ausgewählt</source>
        <translation>Aktuell sind keine Voreinstellungen ausgewählt</translation>
    </message>
    <message>
        <source>Viele Bilder zur Berechnung</source>
        <translation>Viele Bilder zur Berechnung</translation>
    </message>
    <message>
        <source>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</source>
        <translation>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</translation>
    </message>
    <message>
        <source>Vorschaumodus?</source>
        <translation>Vorschaumodus?</translation>
    </message>
    <message>
        <source>Soll die Gallerie in der Vorschaugröße erzeugt werden?</source>
        <translation>Soll die Galerie in der Vorschaugröße erzeugt werden?</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Speicherpfad auswählen</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>Berechnung abbrechen?</source>
        <translation>Berechnung abbrechen?</translation>
    </message>
    <message>
        <source>Soll die Berechnung der Galerie wirklich abgebrochen werden?</source>
        <translation>Soll die Berechnung der Galerie wirklich abgebrochen werden?</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Kamera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>created with</source>
        <translation>erstellt mit</translation>
    </message>
    <message>
        <source>Die Galerie konnte nicht geschrieben werden: %1</source>
        <translation>Die Galerie konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Importierte Presets:</source>
        <translation>Importierte Presets:</translation>
    </message>
    <message>
        <source>Bereits vorhandene Presets:</source>
        <translation>Bereits vorhandene Presets:</translation>
    </message>
    <message>
        <source>Inkompatible Presets:</source>
        <translation>Inkompatible Presets:</translation>
    </message>
    <message>
        <source>Fehlerhafte Presets:</source>
        <translation>Fehlerhafte Presets:</translation>
    </message>
    <message>
        <source>Zu Addons gehörende Presets:</source>
        <translation>Zu Addons gehörende Presets:</translation>
    </message>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Preset-Import</translation>
    </message>
    <message>
        <source>MyPreset</source>
        <translation>MeinPreset</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; gibt es bereits. Soll sie ersetzt werden?</source>
        <translation>Die Datei &quot;%1&quot; gibt es bereits. Soll sie ersetzt werden?</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Fortfahren</source>
        <translation>Fortfahren</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Bildtyp Landschaft</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Bildtyp Architektur</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Bildtyp Nachtaufnahme</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Bildtyp Porträt</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>Bildtyp alte Gewölbe</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Bildtyp Innenaufnahmen</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Bildtyp Botanik</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Bildtyp Gewässer</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Bildtyp Makroaufnahme</translation>
    </message>
    <message>
        <source>RAW-Entwicklung ostrel</source>
        <translation>RAW-Entwicklung</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Bildtyp</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>Wählen Sie die Art des Motivs.</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>Die Bilder werden beim Import skaliert.</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Fläche der Bilder in Prozent.</translation>
    </message>
    <message>
        <source>1st order BSpline</source>
        <translation>B-Spline 1. Ordnung</translation>
    </message>
    <message>
        <source>bilinear</source>
        <translation>bilinear</translation>
    </message>
    <message>
        <source>cubic bspline</source>
        <translation>kubischer B-Spline</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>kubisch</translation>
    </message>
    <message>
        <source>O-Spline</source>
        <translation>O-Spline</translation>
    </message>
    <message>
        <source>sinc filter</source>
        <translation>Sinc-Filter</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>Verfahren der Skalierung.</translation>
    </message>
    <message>
        <source>Farbraum</source>
        <translation>Farbraum</translation>
    </message>
    <message>
        <source>RAW Farbraum Groupbox</source>
        <translation>Die Bilder werden aus diesem Farbraum nach sRGB umgerechnet.</translation>
    </message>
    <message>
        <source>Colorspace sRGB</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>Colorspace Adobe RGB</source>
        <translation>Adobe RGB</translation>
    </message>
    <message>
        <source>Colorspace ProPhoto RGB</source>
        <translation>ProPhoto RGB</translation>
    </message>
    <message>
        <source>RAW Farbraum</source>
        <translation>Farbraum der importierten Bilder.</translation>
    </message>
    <message>
        <source>RAW-Optionen</source>
        <translation>RAW-Optionen</translation>
    </message>
    <message>
        <source>RAW Optionen Groupbox</source>
        <translation>Optionen für RAW-Dateien.</translation>
    </message>
    <message>
        <source>automatische Optimieren</source>
        <translation>automatisch optimieren</translation>
    </message>
    <message>
        <source>tooltip RAW auto-Optimize </source>
        <translation>RAW-Bilder automatisch optimieren.</translation>
    </message>
    <message>
        <source>automatische Drehung</source>
        <translation>automatische Drehung</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>Bilder nach der EXIF-Ausrichtung drehen.</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>Die Bilder werden beim Import entrauscht.</translation>
    </message>
    <message>
        <source>Qualität normal</source>
        <translation>Qualität normal</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Entrauschen in normaler Qualität.</translation>
    </message>
    <message>
        <source>Qualität hoch</source>
        <translation>Qualität hoch</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Entrauschen in hoher Qualität.</translation>
    </message>
    <message>
        <source>Qualität ultra</source>
        <translation>Qualität ultra</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Entrauschen in höchster Qualität.</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>Wie viel Schärfe das Entrauschen erhält.</translation>
    </message>
    <message>
        <source>dunkle Bilder stärker entrauschen</source>
        <translation>dunkle Bilder stärker entrauschen</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Dunkle Bilder rauschen stärker und werden stärker entrauscht.</translation>
    </message>
    <message>
        <source>Hotpixel korrigieren</source>
        <translation>Hotpixel korrigieren</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Einzelne helle Pixel des Sensors werden entfernt.</translation>
    </message>
    <message>
        <source>Optimierung der Belichtung</source>
        <translation>Optimierung der Belichtung</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>Die Belichtung der Bilder wird beim Import optimiert.</translation>
    </message>
    <message>
        <source>Belichtung optimieren</source>
        <translation>Belichtung optimieren</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>Die Belichtungen der Reihe werden gleichmäßig verteilt.</translation>
    </message>
    <message>
        <source>dunkle Bereiche farblich optimieren</source>
        <translation>dunkle Bereiche farblich optimieren</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Farbstiche in dunklen Bereichen werden verringert.</translation>
    </message>
    <message>
        <source>Details in Lichtern extrahieren</source>
        <translation>Details in Lichtern extrahieren</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Details heller Bereiche werden hervorgehoben.</translation>
    </message>
    <message>
        <source>original Sensordaten verwenden (RAW)</source>
        <translation>original Sensordaten verwenden (RAW)</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>Die Sensordaten der RAW-Datei werden verwendet.</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>Die Bilder der Reihe werden beim Import aneinander ausgerichtet.</translation>
    </message>
    <message>
        <source>Qualität schnell</source>
        <translation>Qualität schnell</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Schnelle Ausrichtung.</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Ausrichtung in normaler Qualität.</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Ausrichtung in hoher Qualität.</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Ausrichtung in höchster Qualität.</translation>
    </message>
    <message>
        <source>automatischer Beschnitt ausgerichteter Bilder</source>
        <translation>automatischer Beschnitt ausgerichteter Bilder</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>Die Ränder, die nicht alle Bilder bedecken, werden abgeschnitten.</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>keine Interpolation</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>lineare Interpolation</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>quadratische Interpolation</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>kubische Interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>S-Kurven-Interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>quadratische S-Kurven-Interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>kubische S-Kurven-Interpolation</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Artefakte der Ausrichtung verringern.</translation>
    </message>
    <message>
        <source>Verschiebung korrigieren</source>
        <translation>Verschiebung korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Verschobene Bilder werden zurückgeschoben.</translation>
    </message>
    <message>
        <source>Kamerarotation korrigieren</source>
        <translation>Kamerarotation korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Gedrehte oder gezoomte Bilder werden korrigiert.</translation>
    </message>
    <message>
        <source>Kamerazoom korrigieren</source>
        <translation>Kamerazoom korrigieren</translation>
    </message>
    <message>
        <source>Bewegung/ Scherung/ Drehung korrigieren</source>
        <translation>Bewegung/ Scherung/ Drehung korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Bewegte Bildteile werden einzeln ausgerichtet.</translation>
    </message>
    <message>
        <source>Mikrodetails korrigieren</source>
        <translation>Mikrodetails korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>Kleinste Abweichungen werden ausgeglichen.</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Genauigkeit</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Genauigkeit der Ausrichtung.</translation>
    </message>
    <message>
        <source>Suchradius</source>
        <translation>Suchradius</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>Wie weit die Ausrichtung sucht.</translation>
    </message>
    <message>
        <source>genetischen Algorithmus verwenden</source>
        <translation>genetischen Algorithmus verwenden</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>Die Ausrichtung sucht mit einem genetischen Algorithmus.</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Entfernt Geisterbilder, die durch Bewegung zwischen den Aufnahmen entstehen.</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>lokale Bewegungserkennung</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Erkennt Bewegung bereichsweise statt im ganzen Bild.</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landschaft/Himmel</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Straßen/Gebäude</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>Menschen/Tiere</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sportwagen/Feuer</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Was sich in der Aufnahme bewegt.</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Wie stark Geisterbilder entfernt werden.</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Wie scharf die Übergänge korrigierter Bereiche sind.</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Für Panoramen: Bewegung am Bildrand wird anders behandelt.</translation>
    </message>
    <message>
        <source>RAW auf Standardwerte zurücksetzen</source>
        <translation>Alle Optionen auf die Standardwerte zurücksetzen.</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Fenster immer anzeigen</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Das Fenster bei jedem Import einer neuen Reihe anzeigen.</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Die Optionen übernehmen und fortfahren.</translation>
    </message>
    <message>
        <source>Weißabgleich</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Groupbox</source>
        <translation>Der Weißabgleich wird beim Import angewendet.</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Lichtquelle der Aufnahme.</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source>Kerzenschein</source>
        <translation>Kerzenschein</translation>
    </message>
    <message>
        <source>Glühbirne 100 Watt</source>
        <translation>Glühbirne 100 Watt</translation>
    </message>
    <message>
        <source>Halogenlampe</source>
        <translation>Halogenlampe</translation>
    </message>
    <message>
        <source>Morgen-/Abendsonne</source>
        <translation>Morgen-/Abendsonne</translation>
    </message>
    <message>
        <source>Mittagssonne</source>
        <translation>Mittagssonne</translation>
    </message>
    <message>
        <source>bedeckter Himmel</source>
        <translation>bedeckter Himmel</translation>
    </message>
    <message>
        <source>Blauer Himmel (Schatten)</source>
        <translation>Blauer Himmel (Schatten)</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Farbtemperatur in Kelvin.</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow ostrel Topic</source>
        <translation>&lt;h3&gt;Bildvorbereitung&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow ostrel VERSION_NORMAL</source>
        <translation>&lt;p&gt;Diese Optionen werden beim Import von Bildern und Belichtungsreihen angewendet: Farbraum und Weißabgleich.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HDRRawformatWindow</name>
    <message>
        <source>Rawformat Window Title</source>
        <translation>Unterstützte RAW-Kameras</translation>
    </message>
    <message>
        <source>Hersteller:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Tooltip Hersteller wählen</source>
        <translation>Nur die Kameras dieses Herstellers zeigen</translation>
    </message>
    <message>
        <source>alle Hersteller</source>
        <translation>alle Hersteller</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>im Browser öffnen</translation>
    </message>
    <message>
        <source>Tooltip Rawformat im Browser öffnen</source>
        <translation>Die Liste als Webseite im Browser öffnen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Rawformat Window verlassen</source>
        <translation>Die Liste der RAW-Kameras schließen</translation>
    </message>
    <message>
        <source>Rawformat Title</source>
        <translation>Unterstützte RAW-Kameras</translation>
    </message>
    <message>
        <source>Suchfilter</source>
        <translation>Suchfilter</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geschrieben werden:
%1</source>
        <translation>Die Datei konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRShortcutWindow</name>
    <message>
        <source>Category [Menu]</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <source>[Menu]helpAct</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>[Menu]htmlhelpAct</source>
        <translation>Hilfe im Browser</translation>
    </message>
    <message>
        <source>[Menu]newprojectact</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>[Menu]openProjectAct</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAct</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAsAct</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>[Menu]loadImageAct</source>
        <translation>Bilder laden</translation>
    </message>
    <message>
        <source>[Menu]loadExposureLatitudeAct</source>
        <translation>Belichtungsreihe aus einem Bild</translation>
    </message>
    <message>
        <source>[Menu]saveResultImageAct</source>
        <translation>Ergebnisbild speichern</translation>
    </message>
    <message>
        <source>[Menu]printResultImageAct</source>
        <translation>Ergebnisbild drucken</translation>
    </message>
    <message>
        <source>[Menu]sendResultImageToAct</source>
        <translation>Ergebnisbild an ein Programm senden</translation>
    </message>
    <message>
        <source>[Menu]exportExposureSeriesAct</source>
        <translation>Belichtungsreihe exportieren</translation>
    </message>
    <message>
        <source>[Menu]exitAct</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>[Menu]rawModuleAct</source>
        <translation>RAW-Modul</translation>
    </message>
    <message>
        <source>[Menu]postProcessingAct</source>
        <translation>Post-Processing</translation>
    </message>
    <message>
        <source>[Menu]rawDevelopmentAct</source>
        <translation>RAW-Entwicklung</translation>
    </message>
    <message>
        <source>[Menu]restoreDefaultWindowStateAct</source>
        <translation>Fenster zurücksetzen</translation>
    </message>
    <message>
        <source>[Menu]propertiesAct</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>[Menu]homepageAct</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>[Menu]aboutAct</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>[Menu]showHistogramMenuAct</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>[Menu]showFullscreenAct</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Category [Other]</source>
        <translation>Bildansicht</translation>
    </message>
    <message>
        <source>[Other]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[Other]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>[Other]zoomFitToScreen</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>[Other]zoomActualSize</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>[Other]magnifierLock</source>
        <translation>Lupe festhalten</translation>
    </message>
    <message>
        <source>Category [RawModule]</source>
        <translation>RAW-Modul</translation>
    </message>
    <message>
        <source>[RawModule]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[RawModule]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Category [HistoryViewer]</source>
        <translation>Verlaufs-Browser</translation>
    </message>
    <message>
        <source>[HistoryViewer]previousPage</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>[HistoryViewer]nextPage</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>[HistoryViewer]toStart</source>
        <translation>Zum Anfang</translation>
    </message>
    <message>
        <source>[HistoryViewer]toEnd</source>
        <translation>Zum Ende</translation>
    </message>
    <message>
        <source>[HistoryViewer]toPrev</source>
        <translation>Vorheriger Eintrag</translation>
    </message>
    <message>
        <source>[HistoryViewer]toNext</source>
        <translation>Nächster Eintrag</translation>
    </message>
    <message>
        <source>Category [HDRAlgorithmBrowser]</source>
        <translation>Varianten-Browser</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveLeft</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveRight</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveUp</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveDown</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]toStart</source>
        <translation>Zum Anfang</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]toCenter</source>
        <translation>Zur Mitte</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]select</source>
        <translation>Variante wählen</translation>
    </message>
    <message>
        <source>Category [SelectivePainter]</source>
        <translation>Lokale Anpassungen</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoom1To1</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAdd</source>
        <translation>Malen: hinzufügen</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAddClip</source>
        <translation>Malen: hinzufügen an Kanten</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtract</source>
        <translation>Malen: entfernen</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtractClip</source>
        <translation>Malen: entfernen an Kanten</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSmooth</source>
        <translation>Malen: glätten</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModePick</source>
        <translation>Farbe aufnehmen</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeFill</source>
        <translation>Fläche füllen</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeFill</source>
        <translation>Pinsel: füllen</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeRaycast</source>
        <translation>Pinsel: Strahlen</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizeMinusB</source>
        <translation>Pinsel kleiner</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizePlusB</source>
        <translation>Pinsel größer</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityMinus</source>
        <translation>Deckkraft verringern</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityPlus</source>
        <translation>Deckkraft erhöhen</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectMinus</source>
        <translation>Kantenerkennung verringern</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectPlus</source>
        <translation>Kantenerkennung erhöhen</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessMinus</source>
        <translation>Pinsel härter</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessPlus</source>
        <translation>Pinsel weicher</translation>
    </message>
    <message>
        <source>[SelectivePainter]undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>[SelectivePainter]toggleMaskOpacity</source>
        <translation>Maske ein/aus</translation>
    </message>
    <message>
        <source>Category [StencilPainter]</source>
        <translation>Kratzer &amp; Sensorfehlerkorrektur</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>[StencilPainter]moveLeft</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>[StencilPainter]moveRight</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>[StencilPainter]moveUp</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>[StencilPainter]moveDown</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>[StencilPainter]selectPrevious</source>
        <translation>Vorherige Korrektur</translation>
    </message>
    <message>
        <source>[StencilPainter]selectNext</source>
        <translation>Nächste Korrektur</translation>
    </message>
    <message>
        <source>[StencilPainter]enableStencils</source>
        <translation>Korrekturen ein/aus</translation>
    </message>
    <message>
        <source>[StencilPainter]newStencil</source>
        <translation>Neue Korrektur</translation>
    </message>
    <message>
        <source>[StencilPainter]deleteSelected</source>
        <translation>Gewählte Korrektur löschen</translation>
    </message>
    <message>
        <source>[StencilPainter]sizePlus</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>[StencilPainter]sizeMinus</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Category [CropWindow]</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>[CropWindow]moveLeft</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>[CropWindow]moveRight</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>[CropWindow]moveUp</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>[CropWindow]moveDown</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>KEY_PgU</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>KEY_PgD</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>KEY_Up</source>
        <translation>Pfeil oben</translation>
    </message>
    <message>
        <source>KEY_Down</source>
        <translation>Pfeil unten</translation>
    </message>
    <message>
        <source>KEY_Left</source>
        <translation>Pfeil links</translation>
    </message>
    <message>
        <source>KEY_Right</source>
        <translation>Pfeil rechts</translation>
    </message>
    <message>
        <source>KEY_Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>KEY_Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>KEY_Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>KEY_Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>KEY_End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Shortcut Window Title</source>
        <translation>Tastaturkürzel</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>im Browser öffnen</translation>
    </message>
    <message>
        <source>Tooltip im Browser öffnen</source>
        <translation>Die Liste als Seite im Webbrowser öffnen.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Shortcut Window verlassen</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>KEY_Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>KEY_Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>KEY_Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Shortcut Title</source>
        <translation>Tastaturkürzel</translation>
    </message>
    <message>
        <source>Kein Einstellungsordner vorhanden.</source>
        <translation>Kein Einstellungsordner vorhanden.</translation>
    </message>
    <message>
        <source>Die Liste konnte nicht gespeichert werden:</source>
        <translation>Die Liste konnte nicht gespeichert werden:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>[Menu]getUndoAct</source>
        <translation>Rückgängig-Punkt zurückholen</translation>
    </message>
    <message>
        <source>[Menu]setUndoAct</source>
        <translation>Rückgängig-Punkt setzen</translation>
    </message>
</context>
<context>
    <name>HDRSlider</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>HDRStatisticWindow</name>
    <message>
        <source>Statistic Window Title</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Statistic Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>HDRStyleSelectWindow</name>
    <message>
        <source>Interface Stil anpassen</source>
        <translation>Oberflächenstil anpassen</translation>
    </message>
    <message>
        <source>Stil anpassen</source>
        <translation>Stil anpassen</translation>
    </message>
    <message>
        <source>Tooltip ColorSelectLabel</source>
        <translation>Klicken oder ziehen Sie, um die Farbe der Oberfläche zu wählen.</translation>
    </message>
    <message>
        <source>Tooltip ColorLabel</source>
        <translation>Die gewählte Farbe.</translation>
    </message>
    <message>
        <source>helles Design</source>
        <translation>helles Design</translation>
    </message>
    <message>
        <source>Tooltip helles Design</source>
        <translation>Zeigt das Farbfeld mit hellen Farben.</translation>
    </message>
    <message>
        <source>rundes Design</source>
        <translation>rundes Design</translation>
    </message>
    <message>
        <source>Tooltip rundes Design</source>
        <translation>Abgerundete Ecken für Schaltflächen und Rahmen.</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>tooltip Übernehmen</source>
        <translation>Den gewählten Stil übernehmen.</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>tooltip Verwerfen</source>
        <translation>Das Fenster ohne Änderung schließen.</translation>
    </message>
</context>
<context>
    <name>HDRTMStyleWindow</name>
    <message>
        <source>TMStyle 1 Name</source>
        <translation>Natürlich</translation>
    </message>
    <message>
        <source>TMStyle 2 Name</source>
        <translation>Kräftig</translation>
    </message>
    <message>
        <source>TMStyle 3 Name</source>
        <translation>Entfärbt</translation>
    </message>
    <message>
        <source>TMStyle 4 Name</source>
        <translation>Warm</translation>
    </message>
    <message>
        <source>TMStyle 5 Name</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>Select a TMStyle Preset</source>
        <translation>HDR-Stil wählen</translation>
    </message>
    <message>
        <source>Welchen HDR-Stil bevorzugen Sie?</source>
        <translation>Welchen HDR-Stil bevorzugen Sie?</translation>
    </message>
    <message>
        <source>Tooltip TMStyleButtonPreset auswählen</source>
        <translation>Diesen Stil wählen.</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Lädt diesen Rückgängig-Punkt.</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Löscht diesen Rückgängig-Punkt.</translation>
    </message>
    <message>
        <source>Undo-Eintrag</source>
        <translation>Rückgängig-Eintrag</translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation>Rückgängig-Einträge</translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation>verfügbar</translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation>Rückgängig-Punkt löschen</translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation>Soll dieser Rückgängig-Punkt wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>hinzufügen</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Fenster immer anzeigen</translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Zeigt dieses Fenster bei jedem Programmstart.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Schließt das Willkommensfenster.</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation>Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Bilddatei übersteigt die Maximalgröße der 32-Bit Version.</source>
        <translation>Bilddatei übersteigt die Maximalgröße der 32-Bit-Version.</translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation>Hotpixel werden entfernt</translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation>dunkle Bereiche werden optimiert</translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation>Weißabgleich wird berechnet</translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation>Entrauschen wird berechnet</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>Die Bilddatei konnte nicht neu geladen werden</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>Die neu geladene Bilddatei hat nicht die passende Auflösung</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>Es steht nicht genug Arbeitsspeicher zur Verfügung.</translation>
    </message>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Kritischer Fehler</translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>automatischer Schwarz/Weißpunkt</source>
        <translation>automatischer Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation>manueller Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Schwarzpunkt</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <source>manueller RGB-Punkt</source>
        <translation>manueller RGB-Punkt</translation>
    </message>
    <message>
        <source>Dunkelrot</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Hellrot</source>
        <translation>Hellrot</translation>
    </message>
    <message>
        <source>Dunkelgrün</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Hellgrün</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Dunkelblau</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Hellblau</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation>Farbleuchtkraft</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation>Maskierung</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Farbdynamik</translation>
    </message>
    <message>
        <source>Dynamik</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation>Gradationskurve</translation>
    </message>
    <message>
        <source>Gradationskurve (logarithm.)</source>
        <translation>Gradationskurve (logarithm.)</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Tonwerte justieren</translation>
    </message>
    <message>
        <source>tiefe Schatten</source>
        <translation>tiefe Schatten</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>helle Schatten</source>
        <translation>helle Schatten</translation>
    </message>
    <message>
        <source>dunkle Mitteltöne</source>
        <translation>dunkle Mitteltöne</translation>
    </message>
    <message>
        <source>helle Mitteltöne</source>
        <translation>helle Mitteltöne</translation>
    </message>
    <message>
        <source>dunkle Lichter</source>
        <translation>dunkle Lichter</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>helle Lichter</source>
        <translation>helle Lichter</translation>
    </message>
    <message>
        <source>Farbkanal Gradation</source>
        <translation>Farbkanal Gradation</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Farbkanal Gradation (logarithm.)</source>
        <translation>Farbkanal Gradation (logarithm.)</translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation>Helligkeit Kontrast Gamma</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Gammakorrektur</translation>
    </message>
    <message>
        <source>Spitzlichter wiederherstellen</source>
        <translation>Spitzlichter wiederherstellen</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>_Highlight Recover</source>
        <translation>Spitzlichter wiederherstellen (erweitert)</translation>
    </message>
    <message>
        <source>Iteration</source>
        <translation>Iteration</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation>Licht/Schatten anpassen</translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation>Lichter abschneiden</translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation>Schatten abschneiden</translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation>Lichter anpassen</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>dunkler</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>heller</translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation>Schatten anpassen</translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation>Licht/Schatten färben</translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation>Lichter färben</translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation>Schatten färben</translation>
    </message>
    <message>
        <source>Farbkanal Gamma</source>
        <translation>Farbkanal Gamma</translation>
    </message>
    <message>
        <source>Gamma Rotanteil</source>
        <translation>Gamma Rotanteil</translation>
    </message>
    <message>
        <source>geringer</source>
        <translation>geringer</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>stärker</translation>
    </message>
    <message>
        <source>Gamma Grünanteil</source>
        <translation>Gamma Grünanteil</translation>
    </message>
    <message>
        <source>Gamma Blauanteil</source>
        <translation>Gamma Blauanteil</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation>Cyan-Rot</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation>Magenta-Grün</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation>Gelb-Blau</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Farbkanäle mischen</source>
        <translation>Farbkanäle mischen</translation>
    </message>
    <message>
        <source>Rot-Grün</source>
        <translation>Rot-Grün</translation>
    </message>
    <message>
        <source>Rot-Blau</source>
        <translation>Rot-Blau</translation>
    </message>
    <message>
        <source>Grün-Blau</source>
        <translation>Grün-Blau</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Tageszeit</source>
        <translation>Tageszeit</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Graustufenumwandlung</source>
        <translation>Graustufenumwandlung</translation>
    </message>
    <message>
        <source>Rotanteil</source>
        <translation>Rotanteil</translation>
    </message>
    <message>
        <source>Gelbanteil</source>
        <translation>Gelbanteil</translation>
    </message>
    <message>
        <source>Grünanteil</source>
        <translation>Grünanteil</translation>
    </message>
    <message>
        <source>Cyananteil</source>
        <translation>Cyananteil</translation>
    </message>
    <message>
        <source>Blauanteil</source>
        <translation>Blauanteil</translation>
    </message>
    <message>
        <source>Violettanteil</source>
        <translation>Violettanteil</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Farbfilter</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Entfärbung</source>
        <translation>Entfärbung</translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation>Unter Wasser</translation>
    </message>
    <message>
        <source>Wassertiefe</source>
        <translation>Wassertiefe</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Originalbild einblenden</source>
        <translation>Originalbild einblenden</translation>
    </message>
    <message>
        <source>Farbton hinzumischen</source>
        <translation>Farbton hinzumischen</translation>
    </message>
    <message>
        <source>graue Tinte</source>
        <translation>graue Tinte</translation>
    </message>
    <message>
        <source>Bleichung</source>
        <translation>Bleichung</translation>
    </message>
    <message>
        <source>Rote Augen</source>
        <translation>Rote Augen</translation>
    </message>
    <message>
        <source>Korrektur</source>
        <translation>Korrektur</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation>Farbton, Sättigung, Belichtung</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Farbton korrigieren</source>
        <translation>Farbton korrigieren</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>Pop-Art</source>
        <translation>Pop-Art</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Farbabstand</source>
        <translation>Farbabstand</translation>
    </message>
    <message>
        <source>Abstufungen</source>
        <translation>Abstufungen</translation>
    </message>
    <message>
        <source>Psychedelic</source>
        <translation>Psychedelisch</translation>
    </message>
    <message>
        <source>Farbtöne anpassen</source>
        <translation>Farbtöne anpassen</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Farbtöne belichten</source>
        <translation>Farbtöne belichten</translation>
    </message>
    <message>
        <source>Percentile justieren</source>
        <translation>Perzentile justieren</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>33%</source>
        <translation>33%</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>67%</source>
        <translation>67%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>manueller Weißabgleich</source>
        <translation>manueller Weißabgleich</translation>
    </message>
    <message>
        <source>Bleach Bypass</source>
        <translation>Bleach Bypass</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>farbig</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>farblos</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation>Sin City invertiert</translation>
    </message>
    <message>
        <source>Negativ</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>Sepia Tönung</source>
        <translation>Sepiatonung</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Tontrennung</translation>
    </message>
    <message>
        <source>wenige</source>
        <translation>wenige</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>Farbkanal Sigmoid</source>
        <translation>Farbkanal-Sigmoid</translation>
    </message>
    <message>
        <source>Rotwert</source>
        <translation>Rotwert</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>Spreizung</source>
        <translation>Spreizung</translation>
    </message>
    <message>
        <source>‰</source>
        <translation>‰</translation>
    </message>
    <message>
        <source>Grünwert</source>
        <translation>Grünwert</translation>
    </message>
    <message>
        <source>Blauwert</source>
        <translation>Blauwert</translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation>Farbpalette</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Königsblau</translation>
    </message>
    <message>
        <source>Lila</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Entrauschen (Median)</source>
        <translation>Entrauschen (Median)</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation>Entrauschen (Min-Max)</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Lokaler Kontrast</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>automatischer lokaler Weißabgleich</source>
        <translation>automatischer lokaler Weißabgleich</translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation>chromatische Aberrationen korrigieren</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD)</source>
        <translation>Entrauschen Luminanz (HD)</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD iter)</source>
        <translation>Entrauschen Luminanz (HD iterativ)</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (UHD)</source>
        <translation>Entrauschen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>Entrauschen Chrominance (HD)</source>
        <translation>Entrauschen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>Mask Entrauschen Luminance (HD)</source>
        <translation>Maske: Entrauschen Luminanz (HD)</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Maske glätten</source>
        <translation>Maske glätten</translation>
    </message>
    <message>
        <source>Luminanz addieren</source>
        <translation>Luminanz addieren</translation>
    </message>
    <message>
        <source>Maske invertieren</source>
        <translation>Maske invertieren</translation>
    </message>
    <message>
        <source>Maske anzeigen</source>
        <translation>Maske anzeigen</translation>
    </message>
    <message>
        <source>Local Contrast (Mask)</source>
        <translation>Lokaler Kontrast (Maske)</translation>
    </message>
    <message>
        <source>Entrauschen (Gap Fill)</source>
        <translation>Entrauschen (Lücken füllen)</translation>
    </message>
    <message>
        <source>Grenzwert</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Stärke</source>
        <translation>Wie stark geschärft wird.</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Maskierung</source>
        <translation>Schützt gleichmäßige Flächen vor dem Schärfen.</translation>
    </message>
    <message>
        <source>tooltip LayerEffekt Combo</source>
        <translation>Wie der Filter mit dem Bild darunter überblendet wird.</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Begrenzt den Filter auf gezeichnete Bereiche.</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Farbton Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Radius</source>
        <translation>Wie weit Farben ineinander verlaufen.</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Schärfe</source>
        <translation>Wie scharf Kanten beim Weichzeichnen erhalten bleiben.</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Color</source>
        <translation>Die Farbe, die weichgezeichnet wird.</translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation>Himmel entrauschen</translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Radius</source>
        <translation>Wie großflächig der Himmel geglättet wird.</translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Schärfe</source>
        <translation>Wie scharf die Grenze zum Himmel bleibt.</translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation>Himmelfarbe</translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Color</source>
        <translation>Die Farbe des Himmels, der geglättet wird.</translation>
    </message>
    <message>
        <source>Neon Leuchten</source>
        <translation>Neonleuchten</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Intensity</source>
        <translation>Wie hell das Leuchten ist.</translation>
    </message>
    <message>
        <source>Weichheit</source>
        <translation>Weichheit</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Softness</source>
        <translation>Wie weich das Leuchten ausläuft.</translation>
    </message>
    <message>
        <source>Abdunkeln</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Abdunkeln</source>
        <translation>Wie stark die Umgebung abgedunkelt wird.</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Farbton</source>
        <translation>Die Farbe des Leuchtens.</translation>
    </message>
    <message>
        <source>Schärfen HD Gradient</source>
        <translation>Schärfen (HD-Gradient)</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Radius</source>
        <translation>Die Größe der geschärften Details.</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>klein</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>groß</translation>
    </message>
    <message>
        <source>Konturen</source>
        <translation>Konturen</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Konturen</source>
        <translation>Wie viele Konturen geschärft werden.</translation>
    </message>
    <message>
        <source>viele</source>
        <translation>viele</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Stärke</source>
        <translation>Wie stark geschärft wird.</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Qualität</source>
        <translation>Höhere Qualität rechnet genauer und langsamer.</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Maskierung</source>
        <translation>Schützt gleichmäßige Flächen vor dem Schärfen.</translation>
    </message>
    <message>
        <source>Entrauschen (soften)</source>
        <translation>Entrauschen (weich)</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Radius</source>
        <translation>Die Größe der geglätteten Bereiche.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Konturen</source>
        <translation>Wie viele Konturen erhalten bleiben.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Stärke</source>
        <translation>Wie stark entrauscht wird.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Qualität</source>
        <translation>Höhere Qualität rechnet genauer und langsamer.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Maskierung</source>
        <translation>Schützt Kanten vor dem Glätten.</translation>
    </message>
    <message>
        <source>Local Contour</source>
        <translation>Lokale Kontur</translation>
    </message>
    <message>
        <source>Color Contrast</source>
        <translation>Farbkontrast</translation>
    </message>
    <message>
        <source>Entrauschen Farbwolken</source>
        <translation>Entrauschen Farbwolken</translation>
    </message>
    <message>
        <source>Entrauschen (Banding)</source>
        <translation>Entrauschen (Streifen)</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Entrauschen (Flächen glätten)</translation>
    </message>
    <message>
        <source>Entrauschen (Farbe)</source>
        <translation>Entrauschen (Farbe)</translation>
    </message>
    <message>
        <source>Details restaurieren</source>
        <translation>Details restaurieren</translation>
    </message>
    <message>
        <source>Schärfen Chrominance (HD)</source>
        <translation>Schärfen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation>Schärfen Luminanz (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminance (UHD)</source>
        <translation>Schärfen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>Mask Schärfen Luminance (HD)</source>
        <translation>Maske: Schärfen Luminanz (HD)</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>50</source>
        <translation>50</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>RGB Transformation</source>
        <translation>RGB-Transformation</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>gewogene Farbkanäle</source>
        <translation>gewichtete Farbkanäle</translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation>Körnung hinzufügen</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>Fraktales_Korn</source>
        <translation>Fraktales Korn</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Zufall</translation>
    </message>
    <message>
        <source>Analoges_Korn</source>
        <translation>Analoges Korn</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Weicher Kontrast</translation>
    </message>
    <message>
        <source>Luminanz Kontrast</source>
        <translation>Luminanzkontrast</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Weiche Details</translation>
    </message>
    <message>
        <source>Weiche Kontur</source>
        <translation>Weiche Kontur</translation>
    </message>
    <message>
        <source>Intensives Leuchten</source>
        <translation>Intensives Leuchten</translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>Randlicht-Verteilung</source>
        <translation>Randlicht-Verteilung</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Oben</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Unten</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Entrauschen (Varianz)</source>
        <translation>Entrauschen (Varianz)</translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation>Entrauschen (Iterativ)</translation>
    </message>
    <message>
        <source>Farbkanal Weichzeichnung</source>
        <translation>Farbkanal-Weichzeichnung</translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation>kantenerhaltende Weichzeichnung</translation>
    </message>
    <message>
        <source>Gauss-Weichzeichnung</source>
        <translation>Gauss-Weichzeichnung</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>Veiling Glare</source>
        <translation>Schleierblendung</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Chrominanz ausgleichen</translation>
    </message>
    <message>
        <source>Tonemapping Color Constancy</source>
        <translation>Tonemapping Farbkonstanz</translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation>Lichtkompression</translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation>Makrodetail</translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation>Mikrodetail</translation>
    </message>
    <message>
        <source>Iter Tonemapping Kontrast</source>
        <translation>Iteratives Tonemapping Kontrast</translation>
    </message>
    <message>
        <source>Iter Tonemapping Brillanz</source>
        <translation>Iteratives Tonemapping Brillanz</translation>
    </message>
    <message>
        <source>Kantenverstärker</source>
        <translation>Kantenverstärker</translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation>Farbton-Kantenverstärker</translation>
    </message>
    <message>
        <source>künstlerischer Kantenverstärker</source>
        <translation>künstlerischer Kantenverstärker</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Gemälde</source>
        <translation>Gemälde</translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation>Bildleuchten</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Radius</source>
        <translation>Wie weit das Leuchten strahlt.</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Stärke</source>
        <translation>Wie stark das Leuchten ist.</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Temperatur</source>
        <translation>Die Farbtemperatur des Leuchtens.</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>kalt</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Maskierung</source>
        <translation>Wo das Leuchten entsteht: nur in hellen oder auch in dunkleren Bereichen.</translation>
    </message>
    <message>
        <source>Erosion</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>Dilatation</source>
        <translation>Dilatation</translation>
    </message>
    <message>
        <source>Doppler</source>
        <translation>Doppler</translation>
    </message>
    <message>
        <source>Artefakte reduzieren</source>
        <translation>Artefakte reduzieren</translation>
    </message>
    <message>
        <source>Streuung</source>
        <translation>Streuung</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Rasterung</translation>
    </message>
    <message>
        <source>Dither (Floyd Steinberg)</source>
        <translation>Rasterung (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren</source>
        <translation>Verwacklungen reduzieren</translation>
    </message>
    <message>
        <source>Verwacklung</source>
        <translation>Verwacklung</translation>
    </message>
    <message>
        <source>Lum.</source>
        <translation>Lum.</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation>Feinheit</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>fein</source>
        <translation>fein</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>Artefakte</source>
        <translation>Artefakte</translation>
    </message>
    <message>
        <source>Rauschreduktion</source>
        <translation>Rauschreduktion</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren (Farbe)</source>
        <translation>Verwacklungen reduzieren (Farbe)</translation>
    </message>
    <message>
        <source>gerichtete Weichzeichnung</source>
        <translation>gerichtete Weichzeichnung</translation>
    </message>
    <message>
        <source>matt</source>
        <translation>matt</translation>
    </message>
    <message>
        <source>leuchtend</source>
        <translation>leuchtend</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Bewegungsunschärfe reduzieren</source>
        <translation>Bewegungsunschärfe reduzieren</translation>
    </message>
    <message>
        <source>Kreis-Weichzeichnung</source>
        <translation>Kreis-Weichzeichnung</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>kurz</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>lang</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>links</source>
        <translation>links</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>adaptive Bildschärfe</source>
        <translation>adaptive Bildschärfe</translation>
    </message>
    <message>
        <source>Farbkorrektur</source>
        <translation>Farbkorrektur</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Linsenkorrektur</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Tonne</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Kissen</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Chromatische Verschiebung</source>
        <translation>Chromatische Verschiebung</translation>
    </message>
    <message>
        <source>Beugung</source>
        <translation>Beugung</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Verdrehung</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>2-fach</source>
        <translation>2-fach</translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation>Zentrum</translation>
    </message>
    <message>
        <source>Horizont ausrichten</source>
        <translation>Horizont ausrichten</translation>
    </message>
    <message>
        <source>Bogenminuten</source>
        <translation>Bogenminuten</translation>
    </message>
    <message>
        <source>&apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <source>Motiv verkleinern</source>
        <translation>Motiv verkleinern</translation>
    </message>
    <message>
        <source>halbiert</source>
        <translation>halbiert</translation>
    </message>
    <message>
        <source>Chromatische Korrektur</source>
        <translation>Chromatische Korrektur</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Beugung Grün</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Beugung Blau</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Beugung Rot</translation>
    </message>
    <message>
        <source>Trapez entzerren</source>
        <translation>Trapez entzerren</translation>
    </message>
    <message>
        <source>Trapez</source>
        <translation>Trapez</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>Strecken</source>
        <translation>Strecken</translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation>Perspektive korrigieren</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation>Aufblähen</translation>
    </message>
    <message>
        <source>Verzerrung</source>
        <translation>Verzerrung</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Verwirbeln</source>
        <translation>Verwirbeln</translation>
    </message>
    <message>
        <source>Magnet</source>
        <translation>Magnet</translation>
    </message>
    <message>
        <source>anziehen</source>
        <translation>anziehen</translation>
    </message>
    <message>
        <source>abstoßen</source>
        <translation>abstoßen</translation>
    </message>
    <message>
        <source>Wave Distort</source>
        <translation>Wellenverzerrung</translation>
    </message>
    <message>
        <source>horizontal Frequenz</source>
        <translation>horizontale Frequenz</translation>
    </message>
    <message>
        <source>vertikal Frequenz</source>
        <translation>vertikale Frequenz</translation>
    </message>
    <message>
        <source>horizontal Amplitude</source>
        <translation>horizontale Amplitude</translation>
    </message>
    <message>
        <source>vertikal Amplitude</source>
        <translation>vertikale Amplitude</translation>
    </message>
    <message>
        <source>Wellenreflektion</source>
        <translation>Wellenspiegelung</translation>
    </message>
    <message>
        <source>Warp</source>
        <translation>Verformen</translation>
    </message>
    <message>
        <source>Rahmen</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>eckig</source>
        <translation>eckig</translation>
    </message>
    <message>
        <source>rund</source>
        <translation>rund</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Randfarbe</source>
        <translation>Randfarbe</translation>
    </message>
    <message>
        <source>Vignettierung</source>
        <translation>Vignettierung</translation>
    </message>
    <message>
        <source>Seitenverhältnis</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Motiv</source>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>Zentrum belichten</source>
        <translation>Zentrum belichten</translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspekt</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>idx1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>idx7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>schmal</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>breit</translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Struktur</translation>
    </message>
    <message>
        <source>Farbverlauf</source>
        <translation>Farbverlauf</translation>
    </message>
    <message>
        <source>Helligkeitsverlauf</source>
        <translation>Helligkeitsverlauf</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hart</translation>
    </message>
    <message>
        <source>Fokus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Weichzeichnung</source>
        <translation>Weichzeichnung</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt-Shift</translation>
    </message>
    <message>
        <source>Schärfegrenze</source>
        <translation>Schärfegrenze</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation>Präzision</translation>
    </message>
    <message>
        <source>Licht-Bokeh</source>
        <translation>Licht-Bokeh</translation>
    </message>
    <message>
        <source>Blitz</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Teilung</source>
        <translation>Teilung</translation>
    </message>
    <message>
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>gewogener Schwarz/Weißpunkt</source>
        <translation>gewichteter Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>RGB Transformation (autom.)</source>
        <translation>RGB-Transformation (autom.)</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>Helligkeit ebnen</source>
        <translation>Helligkeit ebnen</translation>
    </message>
    <message>
        <source>Basisfarbe</source>
        <translation>Basisfarbe</translation>
    </message>
    <message>
        <source>Histogramm Abgleich</source>
        <translation>Histogrammabgleich</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamische Helligkeit</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>Weißkorrektur</source>
        <translation>Weißkorrektur</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Farbwert kalibrieren</source>
        <translation>Farbwert kalibrieren</translation>
    </message>
    <message>
        <source>Luminanz</source>
        <translation>Luminanz</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>an</source>
        <translation>an</translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation>Jahreszeit</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation>Polfilter</translation>
    </message>
    <message>
        <source>Nebel reduzieren</source>
        <translation>Nebel reduzieren</translation>
    </message>
    <message>
        <source>Spiegelung links-rechts</source>
        <translation>Spiegelung links-rechts</translation>
    </message>
    <message>
        <source>Spiegelung oben-unten</source>
        <translation>Spiegelung oben-unten</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaleidoskop</translation>
    </message>
    <message>
        <source>Ecken</source>
        <translation>Ecken</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>Abstrakte Malerei</source>
        <translation>Abstrakte Malerei</translation>
    </message>
    <message>
        <source>Pinsel</source>
        <translation>Pinsel</translation>
    </message>
    <message>
        <source>Aufloesen</source>
        <translation>Auflösen</translation>
    </message>
    <message>
        <source>Fotostil: Indian Summer</source>
        <translation>Fotostil: Indian Summer</translation>
    </message>
    <message>
        <source>Fotostil: Buttercream</source>
        <translation>Fotostil: Buttercreme</translation>
    </message>
    <message>
        <source>Fotostil: Lith-Print</source>
        <translation>Fotostil: Lith-Print</translation>
    </message>
    <message>
        <source>Fotostil: Infrarot</source>
        <translation>Fotostil: Infrarot</translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation>Fotostil: Cross-Entwicklung</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation>Fotostil: Holga</translation>
    </message>
    <message>
        <source>Fotostil: Lomo</source>
        <translation>Fotostil: Lomo</translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation>Fotostil: Orton</translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation>Fotostil: Dragan</translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation>Fotostil: High-Key</translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation>Bleichen</translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation>Fotostil: Low-Key</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelautomaticbwpoint</source>
        <translation>Automatischer Schwarz/Weißpunkt: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelmanualbwpoint</source>
        <translation>Manueller Schwarz/Weißpunkt: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelManualRGBpoint</source>
        <translation>Manueller RGB-Punkt: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorIntensity</source>
        <translation>Farbleuchtkraft: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorVibrance</source>
        <translation>Farbdynamik: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradationLagrange</source>
        <translation>Gradationskurve: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogGradationLagrange</source>
        <translation>Gradationskurve (logarithm.): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustLuminance</source>
        <translation>Tonwerte justieren: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorGradation</source>
        <translation>Farbkanal Gradation: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogColorGradation</source>
        <translation>Farbkanal Gradation (logarithm.): ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBasicTools</source>
        <translation>Helligkeit Kontrast Gamma: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightRecover</source>
        <translation>Spitzlichter wiederherstellen: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightProtect</source>
        <translation>Spitzlichter wiederherstellen (erweitert): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightShadow</source>
        <translation>Licht/Schatten anpassen: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorLightShadow</source>
        <translation>Licht/Schatten färben: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGammaColor</source>
        <translation>Farbkanal Gamma: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorBalance</source>
        <translation>Farbbalance: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorExchange</source>
        <translation>Farbkanäle mischen: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTemperature</source>
        <translation>Farbtemperatur: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDaytime</source>
        <translation>Tageszeit: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGreyscale</source>
        <translation>Graustufenumwandlung: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorFilter</source>
        <translation>Farbfilter: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUnderWater</source>
        <translation>Unter Wasser: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSolarize</source>
        <translation>Solarisation: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOriginalBlend</source>
        <translation>Originalbild einblenden: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorMix</source>
        <translation>Farbton hinzumischen: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTint</source>
        <translation>Graue Tinte: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRedEyes</source>
        <translation>Rote Augen: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHSL</source>
        <translation>Farbton, Sättigung, Belichtung: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustHSL</source>
        <translation>Farbton korrigieren: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPopart</source>
        <translation>Pop-Art: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPsycho</source>
        <translation>Psychedelisch: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueShift</source>
        <translation>Farbtöne anpassen: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueExpose</source>
        <translation>Farbtöne belichten: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelpercentbwpoint</source>
        <translation>Perzentile justieren: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWhitebalance</source>
        <translation>Manueller Weißabgleich: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBleachBypass</source>
        <translation>Bleach Bypass: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSinCity</source>
        <translation>Sin City: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelInvSinCity</source>
        <translation>Sin City invertiert: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNegative</source>
        <translation>Negativ: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSepia</source>
        <translation>Sepiatonung: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPosterize</source>
        <translation>Tontrennung: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSigmoidColor</source>
        <translation>Farbkanal-Sigmoid: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPalette</source>
        <translation>Farbpalette: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMedian</source>
        <translation>Entrauschen (Median): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseAverage</source>
        <translation>Entrauschen: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMinMax</source>
        <translation>Entrauschen (Min-Max): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContrast</source>
        <translation>Lokaler Kontrast: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalWhitebalance</source>
        <translation>Automatischer lokaler Weißabgleich: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticAberration</source>
        <translation>Chromatische Aberrationen korrigieren: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumHD</source>
        <translation>Entrauschen Luminanz (HD): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumIterHD</source>
        <translation>Entrauschen Luminanz (HD iterativ): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumUHD</source>
        <translation>Entrauschen Luminanz (UHD): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseHD</source>
        <translation>Entrauschen Chrominanz (HD): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDeNoiseLumHD</source>
        <translation>Maske: Entrauschen Luminanz (HD): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLocalContrast</source>
        <translation>Lokaler Kontrast (Maske): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseGapfill</source>
        <translation>Entrauschen (Lücken füllen): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSharpen</source>
        <translation>Schärfen: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSmooth</source>
        <translation>Farbton Weichzeichnung: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSkySmooth</source>
        <translation>Himmel entrauschen: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNeonLight</source>
        <translation>Neonleuchten: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientHDSharpen</source>
        <translation>Schärfen (HD-Gradient): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSoften</source>
        <translation>Entrauschen (weich): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContour</source>
        <translation>Lokale Kontur: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorContrast</source>
        <translation>Farbkontrast: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorClouds</source>
        <translation>Entrauschen Farbwolken: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseBanding</source>
        <translation>Entrauschen (Streifen): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseFlatten</source>
        <translation>Entrauschen (Flächen glätten): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseColor</source>
        <translation>Entrauschen (Farbe): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseRecover</source>
        <translation>Details restaurieren: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDSharpen</source>
        <translation>Schärfen Chrominanz (HD): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDLumSharpen</source>
        <translation>Schärfen Luminanz (HD): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUHDLumSharpen</source>
        <translation>Schärfen Luminanz (UHD): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHDLumSharpen</source>
        <translation>Maske: Schärfen Luminanz (HD): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRGBTransform</source>
        <translation>RGB-Transformation: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedRGB</source>
        <translation>Gewichtete Farbkanäle: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddGrain</source>
        <translation>Körnung hinzufügen: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFractalGrain</source>
        <translation>Fraktales Korn: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAnalogGrain</source>
        <translation>Analoges Korn: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContrast</source>
        <translation>Weicher Kontrast: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLuminanceContrast</source>
        <translation>Luminanzkontrast: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftDetail</source>
        <translation>Weiche Details: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContour</source>
        <translation>Weiche Kontur: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRGBContrast</source>
        <translation>Intensives Leuchten: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftBorderlight</source>
        <translation>Randlicht-Verteilung: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseVariance</source>
        <translation>Entrauschen (Varianz): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseIterative</source>
        <translation>Entrauschen (Iterativ): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChannelSmooth</source>
        <translation>Farbkanal-Weichzeichnung: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageSmooth</source>
        <translation>Kantenerhaltende Weichzeichnung: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussSmooth</source>
        <translation>Gauss-Weichzeichnung: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussAura</source>
        <translation>Aura: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVeilingGlare</source>
        <translation>Schleierblendung: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceChroma</source>
        <translation>Chrominanz ausgleichen: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLumRetinex</source>
        <translation>Tonemapping Farbkonstanz: ein Filter der Gruppe „Tonemapping“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMitercontrast</source>
        <translation>Iteratives Tonemapping Kontrast: ein Filter der Gruppe „Tonemapping“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMiterbrillance</source>
        <translation>Iteratives Tonemapping Brillanz: ein Filter der Gruppe „Tonemapping“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelEnhance</source>
        <translation>Kantenverstärker: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorEnhance</source>
        <translation>Farbton-Kantenverstärker: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelArtworkEnhance</source>
        <translation>Künstlerischer Kantenverstärker: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOilpaint</source>
        <translation>Gemälde: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageBloom</source>
        <translation>Bildleuchten: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelErode</source>
        <translation>Erosion: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDilate</source>
        <translation>Dilatation: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDoppler</source>
        <translation>Doppler: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRemoveArtifacts</source>
        <translation>Artefakte reduzieren: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDitherFS</source>
        <translation>Rasterung (Floyd-Steinberg): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelSharpen</source>
        <translation>Verwacklungen reduzieren: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelRGBSharpen</source>
        <translation>Verwacklungen reduzieren (Farbe): ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirBlur</source>
        <translation>Gerichtete Weichzeichnung: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirSharpen</source>
        <translation>Bewegungsunschärfe reduzieren: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRadialBlur</source>
        <translation>Kreis-Weichzeichnung: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSharpen</source>
        <translation>Adaptive Bildschärfe: ein Filter der Gruppe „Verbessern“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensCorrection</source>
        <translation>Linsenkorrektur: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticMove</source>
        <translation>Chromatische Verschiebung: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRotate</source>
        <translation>Drehung: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorizon</source>
        <translation>Horizont ausrichten: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddFrame</source>
        <translation>Motiv verkleinern: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticZoom</source>
        <translation>Chromatische Korrektur: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTrapez</source>
        <translation>Trapez entzerren: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPerspective</source>
        <translation>Perspektive korrigieren: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOffset</source>
        <translation>Versatz: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirbag</source>
        <translation>Aufblähen: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTwirl</source>
        <translation>Verwirbeln: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMagnet</source>
        <translation>Magnet: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaveDistort</source>
        <translation>Wellenverzerrung: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWarp</source>
        <translation>Verformen: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBorder</source>
        <translation>Rahmen: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVignette</source>
        <translation>Vignettierung: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCenterLight</source>
        <translation>Zentrum belichten: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltFog</source>
        <translation>Nebel: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltColor</source>
        <translation>Farbverlauf: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltGamma</source>
        <translation>Helligkeitsverlauf: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFocus</source>
        <translation>Fokus: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltShift</source>
        <translation>Tilt-Shift: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehBlur</source>
        <translation>Bokeh: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehLight</source>
        <translation>Licht-Bokeh: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlash</source>
        <translation>Blitz: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedBW</source>
        <translation>Gewichteter Schwarz/Weißpunkt: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAutoRGBTransform</source>
        <translation>RGB-Transformation (autom.): ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlattenLuminance</source>
        <translation>Helligkeit ebnen: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHistogramEqualize</source>
        <translation>Histogrammabgleich: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDynamicLuminance</source>
        <translation>Dynamische Helligkeit: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBWcorrection</source>
        <translation>Weißkorrektur: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelToneCalibrate</source>
        <translation>Farbwert kalibrieren: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelYeartime</source>
        <translation>Jahreszeit: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolfilter</source>
        <translation>Polfilter: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReduceFog</source>
        <translation>Nebel reduzieren: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorMirror</source>
        <translation>Spiegelung links-rechts: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVerMirror</source>
        <translation>Spiegelung oben-unten: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKaleidoskop</source>
        <translation>Kaleidoskop: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPointilize</source>
        <translation>Abstrakte Malerei: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDissolve</source>
        <translation>Auflösen: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleIndianSummer</source>
        <translation>Fotostil: Indian Summer: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleButtercream</source>
        <translation>Fotostil: Buttercreme: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLithPrint</source>
        <translation>Fotostil: Lith-Print: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleInfrared</source>
        <translation>Fotostil: Infrarot: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleCross</source>
        <translation>Fotostil: Cross-Entwicklung: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHolga</source>
        <translation>Fotostil: Holga: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLomo</source>
        <translation>Fotostil: Lomo: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleOrton</source>
        <translation>Fotostil: Orton: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleDragan</source>
        <translation>Fotostil: Dragan: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHighKey</source>
        <translation>Fotostil: High-Key: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLowKey</source>
        <translation>Fotostil: Low-Key: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>Bleistiftzeichnung</source>
        <translation>Bleistiftzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPencilPaint</source>
        <translation>Bleistiftzeichnung: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Linienstärke</source>
        <translation>Linienstärke</translation>
    </message>
    <message>
        <source>tooltip AR Pencil Linienstärke</source>
        <translation>Wie breit die Striche an Kanten gezeichnet werden.</translation>
    </message>
    <message>
        <source>Linienhärte</source>
        <translation>Linienhärte</translation>
    </message>
    <message>
        <source>tooltip AR Pencil Linienhärte</source>
        <translation>Wie dunkel und hart die Striche werden.</translation>
    </message>
    <message>
        <source>tooltip AR Pencil Maskierung</source>
        <translation>Wie stark die Zeichnung je nach Helligkeit über dem Foto liegt.</translation>
    </message>
    <message>
        <source>Mandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMandelbrot</source>
        <translation>Mandelbrot: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>FarbOffset</source>
        <translation>Farbversatz</translation>
    </message>
    <message>
        <source>C64 Farben</source>
        <translation>C64 Farben</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelC64</source>
        <translation>C64 Farben: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>grob</source>
        <translation>grob</translation>
    </message>
    <message>
        <source>Buntstiftzeichnung</source>
        <translation>Buntstiftzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPencilPaint</source>
        <translation>Buntstiftzeichnung: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Comic-Stil</source>
        <translation>Comic-Stil</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelComicPaint</source>
        <translation>Comic-Stil: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Radius</source>
        <translation>Wie weit um jeden Bildpunkt die Linien gesucht werden.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Linienstärke</source>
        <translation>Wie kräftig die Linien an Kanten gezeichnet werden.</translation>
    </message>
    <message>
        <source>Solarisierung</source>
        <translation>Solarisierung</translation>
    </message>
    <message>
        <source>tooltip AR Comic Solarisierung</source>
        <translation>Wie stark die Helligkeit der Flächen solarisiert wird.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Abstufungen</source>
        <translation>Wie viele Helligkeitsstufen die Flächen behalten.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Farbe</source>
        <translation>Die Farbe der Linien.</translation>
    </message>
    <message>
        <source>Lichttuner</source>
        <translation>Lichttuner</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightTuner</source>
        <translation>Lichttuner: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Lichtschärfe</source>
        <translation>Lichtschärfe</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Wachsbild</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaxPaint</source>
        <translation>Wachsbild: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Folie</source>
        <translation>Folie</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPlastics</source>
        <translation>Folie: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>solide</source>
        <translation>solide</translation>
    </message>
    <message>
        <source>Didu-Reflektor</source>
        <translation>Didu-Reflektor</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddReflector</source>
        <translation>Didu-Reflektor: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>Weiches Relief</source>
        <translation>Weiches Relief</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRelief</source>
        <translation>Weiches Relief: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Farbtonung</source>
        <translation>Farbtonung</translation>
    </message>
    <message>
        <source>Sternenhimmel</source>
        <translation>Sternenhimmel</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStars</source>
        <translation>Sternenhimmel: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Himmelschärfe</source>
        <translation>Himmelschärfe</translation>
    </message>
    <message>
        <source>Horizont</source>
        <translation>Horizont</translation>
    </message>
    <message>
        <source>Spiegelung</source>
        <translation>Spiegelung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReflection</source>
        <translation>Spiegelung: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>flach</source>
        <translation>flach</translation>
    </message>
    <message>
        <source>Brechung</source>
        <translation>Brechung</translation>
    </message>
    <message>
        <source>Linsenreflexion</source>
        <translation>Linsenreflexion</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensFlare</source>
        <translation>Linsenreflexion: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Intensität</source>
        <translation>Wie hell das Licht der Lichtquelle wird.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Größe</source>
        <translation>Wie groß die Lichtelemente werden.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Form</source>
        <translation>Form der Elemente: von der Raute über den Kreis zum Rechteck.</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Raute</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Strahlen</source>
        <translation>Strahlen</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Streaks</source>
        <translation>Anzahl der Strahlen um jedes Element.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Streaksize</source>
        <translation>Wie deutlich die Strahlen hervortreten.</translation>
    </message>
    <message>
        <source>hcoh</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>Lichtquelle</source>
        <translation>Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Lichtquelle</source>
        <translation>Wo die Lichtquelle im Bild liegt.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Farbton</source>
        <translation>Farbe des Lichts.</translation>
    </message>
    <message>
        <source>Lichtschein</source>
        <translation>Lichtschein</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensGlow</source>
        <translation>Lichtschein: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Regenbogen</source>
        <translation>Regenbogen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRegenbogen</source>
        <translation>Regenbogen: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Intensität</source>
        <translation>Wie kräftig der Regenbogen leuchtet.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Radius</source>
        <translation>Radius des Bogens.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Breite</source>
        <translation>Breite des Farbbands.</translation>
    </message>
    <message>
        <source>Bogen links</source>
        <translation>Bogen links</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Links</source>
        <translation>Wie weit der Bogen links reicht.</translation>
    </message>
    <message>
        <source>Bogen rechts</source>
        <translation>Bogen rechts</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Rechts</source>
        <translation>Wie weit der Bogen rechts reicht.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Position</source>
        <translation>Mittelpunkt des Bogens.</translation>
    </message>
    <message>
        <source>Polarlicht</source>
        <translation>Polarlicht</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolarLight</source>
        <translation>Polarlicht: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Intensität</source>
        <translation>Wie hell die Lichtvorhänge leuchten.</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Höhe</source>
        <translation>Wie hoch die Lichtvorhänge reichen.</translation>
    </message>
    <message>
        <source>Fluktuation</source>
        <translation>Fluktuation</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Fluktuation</source>
        <translation>Wie stark die Vorhänge schwanken.</translation>
    </message>
    <message>
        <source>Variante</source>
        <translation>Variante</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Variante</source>
        <translation>Wählt eine andere Form der Vorhänge.</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Position</source>
        <translation>Grundlinie, an der die Vorhänge hängen.</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Farbton</source>
        <translation>Farbe des Polarlichts.</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOrnament</source>
        <translation>Ornament: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Ausdehnung</source>
        <translation>Ausdehnung</translation>
    </message>
    <message>
        <source>Anziehung</source>
        <translation>Anziehung</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHalftone</source>
        <translation>Raster: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Kirlian Leuchten</source>
        <translation>Kirlian Leuchten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKirlian</source>
        <translation>Kirlian Leuchten: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glättung</source>
        <translation>Wie stark das Richtungsfeld der Lichtspuren geglättet wird.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Länge</source>
        <translation>Wie weit die Lichtspuren von den Kanten reichen.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glow</source>
        <translation>Wie hell die Lichtspuren leuchten.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Bild</source>
        <translation>Wie viel vom Bild unter dem Leuchten bleibt.</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Basis</source>
        <translation>Ob die Spuren zur hellen oder zur dunklen Seite der Kanten laufen.</translation>
    </message>
    <message>
        <source>Kohäsion</source>
        <translation>Kohäsion</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Kohäsion</source>
        <translation>Wie stark die Spuren den Kanten unterwegs folgen.</translation>
    </message>
    <message>
        <source>Unruhe</source>
        <translation>Unruhe</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Unruhe</source>
        <translation>Wie unruhig die Spuren zufällig wandern.</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>klar</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Farbton</source>
        <translation>Die Farbe, zu der die Spuren hin verlaufen.</translation>
    </message>
    <message>
        <source>Feuer</source>
        <translation>Feuer</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFire</source>
        <translation>Feuer: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Flammen</source>
        <translation>Flammen</translation>
    </message>
    <message>
        <source>tooltip AR Fire Flammen</source>
        <translation>Wie weich die Flammen geformt sind.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Länge</source>
        <translation>Wie lang die Flammen werden.</translation>
    </message>
    <message>
        <source>Hitze</source>
        <translation>Hitze</translation>
    </message>
    <message>
        <source>tooltip AR Fire Hitze</source>
        <translation>Wie hell die Flammen brennen.</translation>
    </message>
    <message>
        <source>heiß</source>
        <translation>heiß</translation>
    </message>
    <message>
        <source>tooltip AR Fire Aura</source>
        <translation>Wie stark der weiche Schein um die Flammen ist.</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>tooltip AR Fire Wind</source>
        <translation>Wohin der Wind die Flammen treibt.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Kohäsion</source>
        <translation>Wie stark die Flammen den Kanten folgen.</translation>
    </message>
    <message>
        <source>LEER</source>
        <translation>LEER</translation>
    </message>
    <message>
        <source>tooltip AR Fire LEER</source>
        <translation>Ohne Wirkung.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Farbton</source>
        <translation>Die Farbe der Flammenspitzen.</translation>
    </message>
    <message>
        <source>Rauch</source>
        <translation>Rauch</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSmoke</source>
        <translation>Rauch: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Glättung</source>
        <translation>Wie weich der Rauch wird.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke LEER</source>
        <translation>Ohne Wirkung.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Dichte</source>
        <translation>Wie dicht der Rauch ist.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wind</source>
        <translation>Wohin der Wind den Rauch treibt.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Kohäsion</source>
        <translation>Wie stark der Rauch den Kanten folgt.</translation>
    </message>
    <message>
        <source>Wirbel</source>
        <translation>Wirbel</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wirbel</source>
        <translation>Wie stark der Rauch verwirbelt.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Zufall</source>
        <translation>Wählt eine andere Verwirbelung.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Farbton</source>
        <translation>Die Farbe des Rauchs.</translation>
    </message>
    <message>
        <source>Kirlian Weichzeichnung</source>
        <translation>Kirlian Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftKirlian</source>
        <translation>Kirlian Weichzeichnung: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Glättung</source>
        <translation>Wie stark das Richtungsfeld geglättet wird.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Länge</source>
        <translation>Wie weit das Bild verwischt wird.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Kohäsion</source>
        <translation>Wie stark und in welche Richtung das Bild den Kanten entlang fließt.</translation>
    </message>
    <message>
        <source>Verflüssigen</source>
        <translation>Verflüssigen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFluidKirlian</source>
        <translation>Verflüssigen: ein Filter der Gruppe „Glätten“.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Glättung</source>
        <translation>Wie stark das Richtungsfeld geglättet wird.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Länge</source>
        <translation>Wie weit das Bild zerfließt.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Kohäsion</source>
        <translation>Wie stark und in welche Richtung das Bild zerfließt.</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRain</source>
        <translation>Regen: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Schraffur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHatching</source>
        <translation>Schraffur: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Schnee</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSnow</source>
        <translation>Schnee: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Luftblasen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirBubbles</source>
        <translation>Luftblasen: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Emitter</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Seifenblasen</translation>
    </message>
    <message>
        <source>Pinselzeichnung</source>
        <translation>Pinselzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPainting</source>
        <translation>Pinselzeichnung: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Barock Gemälde</source>
        <translation>Barock Gemälde</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOelbild</source>
        <translation>Barock Gemälde: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Polygonize</source>
        <translation>Polygonize</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolygonize</source>
        <translation>Polygonize: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Radius</source>
        <translation>Wie weit die Kantensuche um jeden Punkt reicht.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Feinheit</source>
        <translation>Wie viele Polygone das Bild teilen: fein gibt kleine Polygone.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Relief</source>
        <translation>Wie stark die Polygone als Relief beleuchtet werden.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Ecken</source>
        <translation>Dreiecke oder Vierecke.</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Umranden</source>
        <translation>Umranden</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Umranden</source>
        <translation>Wie deutlich die Ränder der Polygone in der Randfarbe gezogen werden.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Struktur</source>
        <translation>Wie viel von der Helligkeit des Fotos in die Flächen zurückkehrt.</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Auflösen</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Auflösen</source>
        <translation>Wie ähnlich benachbarte Polygone sein müssen, um zu verschmelzen.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Randfarbe</source>
        <translation>Die Farbe der Polygonränder.</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Lichtzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightPaint</source>
        <translation>Lichtzeichnung: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Intensität</source>
        <translation>Wie hell die Kanten leuchten.</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Kontrast</source>
        <translation>Wie stark eine Kante sein muss, um zu leuchten.</translation>
    </message>
    <message>
        <source>tooltip LI LightPaint Sättigung</source>
        <translation>Grau links, die Farben des Fotos in der Mitte, kräftigere Farben rechts.</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grau</translation>
    </message>
    <message>
        <source>bunt</source>
        <translation>bunt</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Glätten</source>
        <translation>Wie weit das Leuchten sich ausbreitet.</translation>
    </message>
    <message>
        <source>Blenden</source>
        <translation>Blenden</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Blenden</source>
        <translation>Wie viel vom Foto unter dem Licht sichtbar bleibt.</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Pinselstriche</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPaintbrush</source>
        <translation>Pinselstriche: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Schichten</source>
        <translation>Schichten</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Kreidezeichnung</source>
        <translation>Kreidezeichnung</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Struktur (Stoffe)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCloth</source>
        <translation>Struktur (Stoffe): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Typ</source>
        <translation>Welche Textur über das Foto gelegt wird.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Feinheit</source>
        <translation>Wie fein die Textur über das Bild gekachelt wird.</translation>
    </message>
    <message>
        <source>Prägung</source>
        <translation>Prägung</translation>
    </message>
    <message>
        <source>tooltip LI Structure Prägung</source>
        <translation>Wie stark das Relief das Foto schattiert.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Unschärfe</source>
        <translation>Wie weit das Relief das Foto verschiebt.</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Struktur (Leinen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLinen</source>
        <translation>Struktur (Leinen): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Struktur (Risse)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCrack</source>
        <translation>Struktur (Risse): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Struktur (Stein)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureStone</source>
        <translation>Struktur (Stein): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Winkel</source>
        <translation>Drehung der Textur.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Position</source>
        <translation>Verschiebung der Textur.</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Struktur (Papier)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePaper</source>
        <translation>Struktur (Papier): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Farbton</source>
        <translation>Farbe, zu der die Schattierung getönt wird.</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Struktur (Metalle)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureMetal</source>
        <translation>Struktur (Metalle): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Lichtquelle</source>
        <translation>Wo das Licht herkommt.</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Struktur (Wellen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureWave</source>
        <translation>Struktur (Wellen): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Struktur (Projektion)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureProjection</source>
        <translation>Struktur (Projektion): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Belichtungszeit</source>
        <translation>Wie stark das projizierte Foto die Oberfläche überstrahlt.</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Perspektive</source>
        <translation>Perspektive</translation>
    </message>
    <message>
        <source>tooltip LI Structure Perspektive</source>
        <translation>Wie wenig das projizierte Bild zur Mitte hin verkleinert wird.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Spiegelung</source>
        <translation>Dreht das projizierte Bild um 180°.</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Struktur (Vignette)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureVignette</source>
        <translation>Struktur (Vignette): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip LI StructureVignette Vignette</source>
        <translation>Wie stark die Vignette abdunkelt (oder aufhellt).</translation>
    </message>
    <message>
        <source>tooltip LI StructureVignette Rundung</source>
        <translation>Wie stark die Vignette zu den Rändern gedrängt wird.</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Struktur (Puzzle)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePuzzle</source>
        <translation>Struktur (Puzzle): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Flaggen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlags</source>
        <translation>Flaggen: ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip CO Flags Typ</source>
        <translation>Welche Flagge eingemischt wird.</translation>
    </message>
    <message>
        <source>tooltip CO Flags Intensity</source>
        <translation>Wie stark die Flagge das Foto überdeckt.</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motive (Fußball)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMotiv</source>
        <translation>Motive (Fußball): ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>tooltip CO Motiv Typ</source>
        <translation>Welches Motiv eingemischt wird.</translation>
    </message>
    <message>
        <source>tooltip CO Motiv Intensity</source>
        <translation>Wie stark das Motiv das Foto färbt.</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motive (Halloween)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHWMotiv</source>
        <translation>Motive (Halloween): ein Filter der Gruppe „Farbe“.</translation>
    </message>
    <message>
        <source>Schwarz-Weiß</source>
        <translation>Schwarz-Weiß</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBlackWhite</source>
        <translation>Schwarz-Weiß: ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip LI BlackWhite Radius</source>
        <translation>Größe der Umgebung, in der die Schwelle bestimmt wird.</translation>
    </message>
    <message>
        <source>tooltip LI BlackWhite Weißpunkt</source>
        <translation>Ab welchem Anteil der Umgebung ein Pixel weiß wird.</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>Didu Mosaik</source>
        <translation>Didu Mosaik</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDiduMosaik</source>
        <translation>Didu Mosaik: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Ausschnitte</source>
        <translation>Ausschnitte</translation>
    </message>
    <message>
        <source>Tonung</source>
        <translation>Tonung</translation>
    </message>
    <message>
        <source>original</source>
        <translation>original</translation>
    </message>
    <message>
        <source>Didu Themen-Mosaik</source>
        <translation>Didu Themen-Mosaik</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelThemeMosaik</source>
        <translation>Didu Themen-Mosaik: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Bubble-Tea</source>
        <translation>Bubble-Tea</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBubble</source>
        <translation>Bubble-Tea: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip LI BlackWhite Maskierung</source>
        <translation>Wie stark Schwarz-Weiß das Foto ersetzt, nach Helligkeit.</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Mond</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMoon</source>
        <translation>Mond: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>zunehmend</source>
        <translation>zunehmend</translation>
    </message>
    <message>
        <source>Neumond</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Glasscheibe</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGlasStruct</source>
        <translation>Glasscheibe: ein Filter der Gruppe „Geometrie“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoapBubbles</source>
        <translation>Seifenblasen: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChalkPaint</source>
        <translation>Kreidezeichnung: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Struktur (Glow)</source>
        <translation>Struktur (Glow)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureGlow</source>
        <translation>Struktur (Glow): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Größe</source>
        <translation>Wie groß die Lichttextur über dem Bild liegt.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Intensität</source>
        <translation>Wie stark das Licht zum Bild addiert wird.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Farbe</source>
        <translation>Verschiebt den Farbton des Lichts.</translation>
    </message>
    <message>
        <source>links drehen</source>
        <translation>links drehen</translation>
    </message>
    <message>
        <source>rechts drehen</source>
        <translation>rechts drehen</translation>
    </message>
    <message>
        <source>tooltip LI Structure Sättigung</source>
        <translation>Wie kräftig das Licht gefärbt ist.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Maskierung</source>
        <translation>Wie viel Licht jede Helligkeit des Bildes erhält.</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Lichtrahmen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightBorder</source>
        <translation>Lichtrahmen: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Aura</source>
        <translation>Stärke und Weite des weichen Lichthofs.</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Belichtungsfehler</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFaultExposure</source>
        <translation>Belichtungsfehler: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Struktur (Tonung)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureTone</source>
        <translation>Struktur (Tonung): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>tief</source>
        <translation>tief</translation>
    </message>
    <message>
        <source>bleichen</source>
        <translation>bleichen</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCubify</source>
        <translation>Würfel: ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Rand</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Struktur (Staub)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDust</source>
        <translation>Struktur (Staub): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Struktur (Licht)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLight</source>
        <translation>Struktur (Licht): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Struktur (Spot)</source>
        <translation>Struktur (Spot)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureSpot</source>
        <translation>Struktur (Spot): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Struktur (Feuerwerk)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFirework</source>
        <translation>Struktur (Feuerwerk): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Struktur (Doppelbelichtung)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDouble</source>
        <translation>Struktur (Doppelbelichtung): ein Filter der Gruppe „Belichtung“.</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Struktur (Filmrahmen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFilmframe</source>
        <translation>Struktur (Filmrahmen): ein Filter der Gruppe „Künstlerisch“.</translation>
    </message>
    <message>
        <source>Maske entfernen</source>
        <translation>Maske entfernen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskRemove</source>
        <translation>Maske entfernen: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken wieder auf das ganze Bild.</translation>
    </message>
    <message>
        <source>Maske Details</source>
        <translation>Maske Details</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDetail</source>
        <translation>Maske Details: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Luminanz</source>
        <translation>Maske Luminanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLuminance</source>
        <translation>Maske Luminanz: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Sättigung</source>
        <translation>Maske Sättigung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskSaturation</source>
        <translation>Maske Sättigung: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Farbe</source>
        <translation>Maske Farbe</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskColor</source>
        <translation>Maske Farbe: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Lichter</source>
        <translation>Maske Lichter</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHighlights</source>
        <translation>Maske Lichter: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Schatten</source>
        <translation>Maske Schatten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskShadows</source>
        <translation>Maske Schatten: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Rotkanal</source>
        <translation>Maske Rotkanal</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelR</source>
        <translation>Maske Rotkanal: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Grünkanal</source>
        <translation>Maske Grünkanal</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelG</source>
        <translation>Maske Grünkanal: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Blaukanal</source>
        <translation>Maske Blaukanal</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelB</source>
        <translation>Maske Blaukanal: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Luminanzbereich</source>
        <translation>Maske Luminanzbereich</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskMinMax</source>
        <translation>Maske Luminanzbereich: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
    <message>
        <source>Maske Gradation</source>
        <translation>Maske Gradation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskGradation</source>
        <translation>Maske Gradation: ein Filter der Gruppe „Masken“. Die folgenden Filter wirken nur, wo die Maske hell ist.</translation>
    </message>
</context>
<context>
    <name>PPPreset</name>
    <message>
        <source>Klare Linien in Grau</source>
        <translation>Klare Linien in Grau</translation>
    </message>
    <message>
        <source>Betonte Strukturen</source>
        <translation>Betonte Strukturen</translation>
    </message>
    <message>
        <source>Pop-Art Plakat</source>
        <translation>Pop-Art-Plakat</translation>
    </message>
    <message>
        <source>Alte Erinnerung in Sepia</source>
        <translation>Alte Erinnerung in Sepia</translation>
    </message>
    <message>
        <source>Solarisiert</source>
        <translation>Solarisiert</translation>
    </message>
    <message>
        <source>Warmes Abendlicht</source>
        <translation>Warmes Abendlicht</translation>
    </message>
    <message>
        <source>Kühle Weite mit Tiefe</source>
        <translation>Kühle Weite mit Tiefe</translation>
    </message>
    <message>
        <source>Natürlich klar</source>
        <translation>Natürlich klar</translation>
    </message>
    <message>
        <source>Schatten sanft aufgehellt</source>
        <translation>Schatten sanft aufgehellt</translation>
    </message>
    <message>
        <source>Weiche Hauttöne</source>
        <translation>Weiche Hauttöne</translation>
    </message>
    <message>
        <source>Zarte Blässe</source>
        <translation>Zarte Blässe</translation>
    </message>
    <message>
        <source>Traumfarben</source>
        <translation>Traumfarben</translation>
    </message>
    <message>
        <source>Tiefsee</source>
        <translation>Tiefsee</translation>
    </message>
    <message>
        <source>Sternennacht</source>
        <translation>Sternennacht</translation>
    </message>
    <message>
        <source>Regenbogen nach dem Schauer</source>
        <translation>Regenbogen nach dem Schauer</translation>
    </message>
    <message>
        <source>Morgennebel</source>
        <translation>Morgennebel</translation>
    </message>
    <message>
        <source>Spiegelsee</source>
        <translation>Spiegelsee</translation>
    </message>
    <message>
        <source>Schneetreiben</source>
        <translation>Schneetreiben</translation>
    </message>
    <message>
        <source>Regentag</source>
        <translation>Regentag</translation>
    </message>
    <message>
        <source>Sonne im Gegenlicht</source>
        <translation>Sonne im Gegenlicht</translation>
    </message>
    <message>
        <source>Miniaturwelt</source>
        <translation>Miniaturwelt</translation>
    </message>
    <message>
        <source>Herbstleuchten</source>
        <translation>Herbstleuchten</translation>
    </message>
    <message>
        <source>Dramatischer Himmel</source>
        <translation>Dramatischer Himmel</translation>
    </message>
    <message>
        <source>Ausgewogene Brillanz</source>
        <translation>Ausgewogene Brillanz</translation>
    </message>
    <message>
        <source>Dunst entfernt</source>
        <translation>Dunst entfernt</translation>
    </message>
    <message>
        <source>Knackige Details</source>
        <translation>Knackige Details</translation>
    </message>
    <message>
        <source>Helle Tiefen</source>
        <translation>Helle Tiefen</translation>
    </message>
    <message>
        <source>Ausgeglichenes Licht</source>
        <translation>Ausgeglichenes Licht</translation>
    </message>
    <message>
        <source>Leuchtendes Grün</source>
        <translation>Leuchtendes Grün</translation>
    </message>
    <message>
        <source>Analoger Farbfilm</source>
        <translation>Analoger Farbfilm</translation>
    </message>
    <message>
        <source>Sanft und warm</source>
        <translation>Sanft und warm</translation>
    </message>
    <message>
        <source>Klare Luft am Meer</source>
        <translation>Klare Luft am Meer</translation>
    </message>
    <message>
        <source>Infrarotlicht</source>
        <translation>Infrarotlicht</translation>
    </message>
    <message>
        <source>Kirlian-Aura</source>
        <translation>Kirlian-Aura</translation>
    </message>
    <message>
        <source>Verflüssigte Welt</source>
        <translation>Verflüssigte Welt</translation>
    </message>
    <message>
        <source>Feuersbrunst</source>
        <translation>Feuersbrunst</translation>
    </message>
    <message>
        <source>Rauchschwaden</source>
        <translation>Rauchschwaden</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaleidoskop</translation>
    </message>
    <message>
        <source>Spiegelwelt</source>
        <translation>Spiegelwelt</translation>
    </message>
    <message>
        <source>Doppelbelichtung mit Lichtkreisen</source>
        <translation>Doppelbelichtung mit Lichtkreisen</translation>
    </message>
    <message>
        <source>Seifenblasenwelt</source>
        <translation>Seifenblasenwelt</translation>
    </message>
    <message>
        <source>Polarlichtnacht</source>
        <translation>Polarlichtnacht</translation>
    </message>
    <message>
        <source>Bleistiftskizze</source>
        <translation>Bleistiftskizze</translation>
    </message>
    <message>
        <source>Buntstift-Entwurf</source>
        <translation>Buntstift-Entwurf</translation>
    </message>
    <message>
        <source>Blaupause</source>
        <translation>Blaupause</translation>
    </message>
    <message>
        <source>Gerade Fluchten</source>
        <translation>Gerade Fluchten</translation>
    </message>
    <message>
        <source>Verwittertes Gemäuer</source>
        <translation>Verwittertes Gemäuer</translation>
    </message>
    <message>
        <source>Polygonfassade</source>
        <translation>Polygonfassade</translation>
    </message>
    <message>
        <source>Würfelmosaik</source>
        <translation>Würfelmosaik</translation>
    </message>
    <message>
        <source>Grafisches Schwarzweiß</source>
        <translation>Grafisches Schwarzweiß</translation>
    </message>
    <message>
        <source>Im Laternenlicht</source>
        <translation>Im Laternenlicht</translation>
    </message>
    <message>
        <source>Gehämmertes Metall</source>
        <translation>Gehämmertes Metall</translation>
    </message>
    <message>
        <source>Radierung in Sepia</source>
        <translation>Radierung in Sepia</translation>
    </message>
    <message>
        <source>Barockes Ölgemälde</source>
        <translation>Barockes Ölgemälde</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Pinselstriche</translation>
    </message>
    <message>
        <source>Kreide auf Tafel</source>
        <translation>Kreide auf Tafel</translation>
    </message>
    <message>
        <source>Comic</source>
        <translation>Comic</translation>
    </message>
    <message>
        <source>Heimcomputer-Pixel</source>
        <translation>Heimcomputer-Pixel</translation>
    </message>
    <message>
        <source>Mosaik</source>
        <translation>Mosaik</translation>
    </message>
    <message>
        <source>Rasterpunkte</source>
        <translation>Rasterpunkte</translation>
    </message>
    <message>
        <source>Ornamentrahmen</source>
        <translation>Ornamentrahmen</translation>
    </message>
    <message>
        <source>Aquarell</source>
        <translation>Aquarell</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Lichtzeichnung</translation>
    </message>
    <message>
        <source>Vergilbte Fotografie</source>
        <translation>Vergilbte Fotografie</translation>
    </message>
    <message>
        <source>Kinoszene</source>
        <translation>Kinoszene</translation>
    </message>
    <message>
        <source>Puzzle</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Lith-Print</source>
        <translation>Lith-Print</translation>
    </message>
    <message>
        <source>Lomo</source>
        <translation>Lomo</translation>
    </message>
    <message>
        <source>Folienprägung</source>
        <translation>Folienprägung</translation>
    </message>
    <message>
        <source>Zarte Farbtonung</source>
        <translation>Zarte Farbtonung</translation>
    </message>
    <message>
        <source>Auf den Vorhang projiziert</source>
        <translation>Auf den Vorhang projiziert</translation>
    </message>
    <message>
        <source>Hinter Glas</source>
        <translation>Hinter Glas</translation>
    </message>
    <message>
        <source>Fanmeile</source>
        <translation>Fanmeile</translation>
    </message>
    <message>
        <source>Halloween-Nacht</source>
        <translation>Halloween-Nacht</translation>
    </message>
    <message>
        <source>Abstrakte Malerei</source>
        <translation>Abstrakte Malerei</translation>
    </message>
    <message>
        <source>Feuerwerk</source>
        <translation>Feuerwerk</translation>
    </message>
    <message>
        <source>Weich verwischt</source>
        <translation>Weich verwischt</translation>
    </message>
    <message>
        <source>Wachsrelief</source>
        <translation>Wachsrelief</translation>
    </message>
    <message>
        <source>Orton-Glanz</source>
        <translation>Orton-Glanz</translation>
    </message>
    <message>
        <source>Helles High-Key</source>
        <translation>Helles High-Key</translation>
    </message>
    <message>
        <source>Dunkles Low-Key</source>
        <translation>Dunkles Low-Key</translation>
    </message>
    <message>
        <source>Freigestellt mit Bokeh</source>
        <translation>Freigestellt mit Bokeh</translation>
    </message>
    <message>
        <source>Klassisches Schwarzweiß</source>
        <translation>Klassisches Schwarzweiß</translation>
    </message>
    <message>
        <source>Sanfter Lichtschein</source>
        <translation>Sanfter Lichtschein</translation>
    </message>
    <message>
        <source>Heller Lichtrahmen</source>
        <translation>Heller Lichtrahmen</translation>
    </message>
    <message>
        <source>Buttercreme</source>
        <translation>Buttercreme</translation>
    </message>
    <message>
        <source>Lichtakzent</source>
        <translation>Lichtakzent</translation>
    </message>
    <message>
        <source>Holga-Porträt</source>
        <translation>Holga-Porträt</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>Schwarzweiß Linien</source>
        <translation>Schwarzweiß Linien</translation>
    </message>
    <message>
        <source>Struktur Kontrast</source>
        <translation>Struktur Kontrast</translation>
    </message>
    <message>
        <source>Pop-Art bunt</source>
        <translation>Pop-Art bunt</translation>
    </message>
    <message>
        <source>Sepia alt</source>
        <translation>Sepia alt</translation>
    </message>
    <message>
        <source>Solarisation</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Abend Sonne warm</source>
        <translation>Abend Sonne warm</translation>
    </message>
    <message>
        <source>kühl Weite</source>
        <translation>kühl Weite</translation>
    </message>
    <message>
        <source>Klarheit Alltag</source>
        <translation>Klarheit Alltag</translation>
    </message>
    <message>
        <source>Schatten Gegenlicht</source>
        <translation>Schatten Gegenlicht</translation>
    </message>
    <message>
        <source>Haut weich</source>
        <translation>Haut weich</translation>
    </message>
    <message>
        <source>blass hell</source>
        <translation>blass hell</translation>
    </message>
    <message>
        <source>Psychedelisch bunt</source>
        <translation>Psychedelisch bunt</translation>
    </message>
    <message>
        <source>Wasser blau</source>
        <translation>Wasser blau</translation>
    </message>
    <message>
        <source>Nacht Sterne Mond</source>
        <translation>Nacht Sterne Mond</translation>
    </message>
    <message>
        <source>Regenbogen Regen</source>
        <translation>Regenbogen Regen</translation>
    </message>
    <message>
        <source>Nebel Morgen</source>
        <translation>Nebel Morgen</translation>
    </message>
    <message>
        <source>Wasser Spiegelung</source>
        <translation>Wasser Spiegelung</translation>
    </message>
    <message>
        <source>Winter Schnee</source>
        <translation>Winter Schnee</translation>
    </message>
    <message>
        <source>Regen grau</source>
        <translation>Regen grau</translation>
    </message>
    <message>
        <source>Sonne Gegenlicht</source>
        <translation>Sonne Gegenlicht</translation>
    </message>
    <message>
        <source>Tilt-Shift Miniatur</source>
        <translation>Tilt-Shift Miniatur</translation>
    </message>
    <message>
        <source>Herbst Farben</source>
        <translation>Herbst Farben</translation>
    </message>
    <message>
        <source>Himmel Drama</source>
        <translation>Himmel Drama</translation>
    </message>
    <message>
        <source>Tonemapping Brillanz</source>
        <translation>Tonemapping Brillanz</translation>
    </message>
    <message>
        <source>Dunst Fernsicht</source>
        <translation>Dunst Fernsicht</translation>
    </message>
    <message>
        <source>Schärfe Details</source>
        <translation>Schärfe Details</translation>
    </message>
    <message>
        <source>Schatten Helligkeit</source>
        <translation>Schatten Helligkeit</translation>
    </message>
    <message>
        <source>Retinex Kontrast</source>
        <translation>Retinex Kontrast</translation>
    </message>
    <message>
        <source>Natur Laub Farbe</source>
        <translation>Natur Laub Farbe</translation>
    </message>
    <message>
        <source>Film Korn analog</source>
        <translation>Film Korn analog</translation>
    </message>
    <message>
        <source>warm sanft</source>
        <translation>warm sanft</translation>
    </message>
    <message>
        <source>Meer Himmel blau</source>
        <translation>Meer Himmel blau</translation>
    </message>
    <message>
        <source>Infrarot Schwarzweiß</source>
        <translation>Infrarot Schwarzweiß</translation>
    </message>
    <message>
        <source>Leuchten Aura</source>
        <translation>Leuchten Aura</translation>
    </message>
    <message>
        <source>flüssig verzerrt</source>
        <translation>flüssig verzerrt</translation>
    </message>
    <message>
        <source>Feuer Flammen</source>
        <translation>Feuer Flammen</translation>
    </message>
    <message>
        <source>Rauch Nebel dunkel</source>
        <translation>Rauch Nebel dunkel</translation>
    </message>
    <message>
        <source>Spiegel Muster</source>
        <translation>Spiegel Muster</translation>
    </message>
    <message>
        <source>Spiegel Symmetrie</source>
        <translation>Spiegel Symmetrie</translation>
    </message>
    <message>
        <source>Doppelbelichtung Bokeh</source>
        <translation>Doppelbelichtung Bokeh</translation>
    </message>
    <message>
        <source>Blasen verspielt</source>
        <translation>Blasen verspielt</translation>
    </message>
    <message>
        <source>Nacht Polarlicht</source>
        <translation>Nacht Polarlicht</translation>
    </message>
    <message>
        <source>Zeichnung Bleistift</source>
        <translation>Zeichnung Bleistift</translation>
    </message>
    <message>
        <source>Zeichnung Buntstift</source>
        <translation>Zeichnung Buntstift</translation>
    </message>
    <message>
        <source>Plan Zeichnung blau</source>
        <translation>Plan Zeichnung blau</translation>
    </message>
    <message>
        <source>Perspektive Linien</source>
        <translation>Perspektive Linien</translation>
    </message>
    <message>
        <source>alt verwittert</source>
        <translation>alt verwittert</translation>
    </message>
    <message>
        <source>Polygone grafisch</source>
        <translation>Polygone grafisch</translation>
    </message>
    <message>
        <source>Würfel Muster</source>
        <translation>Würfel Muster</translation>
    </message>
    <message>
        <source>Schwarzweiß grafisch</source>
        <translation>Schwarzweiß grafisch</translation>
    </message>
    <message>
        <source>Nacht Laterne Licht</source>
        <translation>Nacht Laterne Licht</translation>
    </message>
    <message>
        <source>Metall Struktur</source>
        <translation>Metall Struktur</translation>
    </message>
    <message>
        <source>Radierung Sepia</source>
        <translation>Radierung Sepia</translation>
    </message>
    <message>
        <source>Gemälde Öl</source>
        <translation>Gemälde Öl</translation>
    </message>
    <message>
        <source>Malerei Pinsel</source>
        <translation>Malerei Pinsel</translation>
    </message>
    <message>
        <source>Kreide Tafel</source>
        <translation>Kreide Tafel</translation>
    </message>
    <message>
        <source>Comic Zeichnung</source>
        <translation>Comic Zeichnung</translation>
    </message>
    <message>
        <source>Retro Pixel</source>
        <translation>Retro Pixel</translation>
    </message>
    <message>
        <source>Mosaik</source>
        <translation>Mosaik</translation>
    </message>
    <message>
        <source>Raster Druck</source>
        <translation>Raster Druck</translation>
    </message>
    <message>
        <source>Ornament Rahmen</source>
        <translation>Ornament Rahmen</translation>
    </message>
    <message>
        <source>Malerei Aquarell</source>
        <translation>Malerei Aquarell</translation>
    </message>
    <message>
        <source>Licht Linien</source>
        <translation>Licht Linien</translation>
    </message>
    <message>
        <source>alt Fotografie</source>
        <translation>alt Fotografie</translation>
    </message>
    <message>
        <source>Film Kino</source>
        <translation>Film Kino</translation>
    </message>
    <message>
        <source>Puzzle</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Lith Druck</source>
        <translation>Lith Druck</translation>
    </message>
    <message>
        <source>Lomo analog</source>
        <translation>Lomo analog</translation>
    </message>
    <message>
        <source>Folie Relief</source>
        <translation>Folie Relief</translation>
    </message>
    <message>
        <source>Tonung Farbe</source>
        <translation>Tonung Farbe</translation>
    </message>
    <message>
        <source>Projektion Vorhang</source>
        <translation>Projektion Vorhang</translation>
    </message>
    <message>
        <source>Glas Scheibe</source>
        <translation>Glas Scheibe</translation>
    </message>
    <message>
        <source>Flagge Fußball Fan</source>
        <translation>Flagge Fußball Fan</translation>
    </message>
    <message>
        <source>Halloween Grusel</source>
        <translation>Halloween Grusel</translation>
    </message>
    <message>
        <source>abstrakt Malerei</source>
        <translation>abstrakt Malerei</translation>
    </message>
    <message>
        <source>Feuerwerk Nacht</source>
        <translation>Feuerwerk Nacht</translation>
    </message>
    <message>
        <source>verwischt weich</source>
        <translation>verwischt weich</translation>
    </message>
    <message>
        <source>Relief Wachs</source>
        <translation>Relief Wachs</translation>
    </message>
    <message>
        <source>Glanz weich</source>
        <translation>Glanz weich</translation>
    </message>
    <message>
        <source>hell High-Key</source>
        <translation>hell High-Key</translation>
    </message>
    <message>
        <source>dunkel Low-Key</source>
        <translation>dunkel Low-Key</translation>
    </message>
    <message>
        <source>Unschärfe Bokeh</source>
        <translation>Unschärfe Bokeh</translation>
    </message>
    <message>
        <source>Schwarzweiß klassisch</source>
        <translation>Schwarzweiß klassisch</translation>
    </message>
    <message>
        <source>Licht Glühen</source>
        <translation>Licht Glühen</translation>
    </message>
    <message>
        <source>Rahmen Licht hell</source>
        <translation>Rahmen Licht hell</translation>
    </message>
    <message>
        <source>pastell warm</source>
        <translation>pastell warm</translation>
    </message>
    <message>
        <source>Licht Reflektor</source>
        <translation>Licht Reflektor</translation>
    </message>
    <message>
        <source>Holga analog</source>
        <translation>Holga analog</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME OSTREL</source>
        <translation>Tavorin Vantix</translation>
    </message>
    <message>
        <source>OSTREL VERSION_NORMAL</source>
        <translation>1</translation>
    </message>
    <message>
        <source>V1.12.02741</source>
        <translation>V1.12.02741</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Ladevorgang</source>
        <translation>Ladevorgang</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Bildvorbereitung</translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation>Bilder laden</translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation>Bildausrichtung</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation>Belichtungsoptimierung</translation>
    </message>
    <message>
        <source>Verlauf aktualisieren</source>
        <translation>Verlauf aktualisieren</translation>
    </message>
    <message>
        <source>Tonemapping Family_OSTREL</source>
        <translation>Tonemapping</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Druck wird vorbereitet</source>
        <translation>Druck wird vorbereitet</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Belichtungsreihe erzeugen</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Belichtungsreihe exportieren</translation>
    </message>
    <message>
        <source>Textur erzeugen</source>
        <translation>Textur erzeugen</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation>Rückgängig-Daten bereinigen</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Tiefenkarte speichern</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Maske speichern</translation>
    </message>
    <message>
        <source>Texturdatenbank speichern</source>
        <translation>Texturdatenbank speichern</translation>
    </message>
    <message>
        <source>Texturdatenbank einladen</source>
        <translation>Texturdatenbank laden</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Web-Animation</source>
        <translation>Web-Animation</translation>
    </message>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>RAW-Entwicklung</translation>
    </message>
    <message>
        <source>Neuberechnung</source>
        <translation>Neuberechnung</translation>
    </message>
    <message>
        <source>Bildsequenz Stapeln</source>
        <translation>Bildsequenz Stapeln</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Stapelverarbeitung</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Initialisiere System</source>
        <translation>Initialisiere System</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Programmstarts</source>
        <translation>Programmstarts</translation>
    </message>
    <message>
        <source>Laden &amp; Speichern</source>
        <translation>Laden &amp; Speichern</translation>
    </message>
    <message>
        <source>Einzelbilder eingeladen</source>
        <translation>Einzelbilder eingeladen</translation>
    </message>
    <message>
        <source>Ergebnisbilder gespeichert</source>
        <translation>Ergebnisbilder gespeichert</translation>
    </message>
    <message>
        <source>Bestehende Projekte eingeladen</source>
        <translation>Bestehende Projekte eingeladen</translation>
    </message>
    <message>
        <source>Neue Projekte angelegt</source>
        <translation>Neue Projekte angelegt</translation>
    </message>
    <message>
        <source>Größte geladene Bilddatei (in Megapixel)</source>
        <translation>Größte geladene Bilddatei (in Megapixel)</translation>
    </message>
    <message>
        <source>An Externe Programme übertragene Bilddateien</source>
        <translation>An Externe Programme übertragene Bilddateien</translation>
    </message>
    <message>
        <source>Vom Plugin importierte Bilddateien</source>
        <translation>Vom Plugin importierte Bilddateien</translation>
    </message>
    <message>
        <source>Einzelbilder per Drag &amp; Drop geladen</source>
        <translation>Einzelbilder per Drag &amp; Drop geladen</translation>
    </message>
    <message>
        <source>Projekte per Drag &amp; Drop geladen</source>
        <translation>Projekte per Drag &amp; Drop geladen</translation>
    </message>
    <message>
        <source>Ordner per Drag &amp; Drop geladen</source>
        <translation>Ordner per Drag &amp; Drop geladen</translation>
    </message>
    <message>
        <source>Post-Processing &amp; Voreinstellungen</source>
        <translation>Post-Processing &amp; Voreinstellungen</translation>
    </message>
    <message>
        <source>Aufwendigste Berechnung (in Sekunden)</source>
        <translation>Aufwendigste Berechnung (in Sekunden)</translation>
    </message>
    <message>
        <source>Voreinstellungen erzeugt</source>
        <translation>Voreinstellungen erzeugt</translation>
    </message>
    <message>
        <source>Voreinstellungen gelöscht</source>
        <translation>Voreinstellungen gelöscht</translation>
    </message>
    <message>
        <source>Voreinstellungen umbenannt</source>
        <translation>Voreinstellungen umbenannt</translation>
    </message>
    <message>
        <source>Modulnutzung</source>
        <translation>Modulnutzung</translation>
    </message>
    <message>
        <source>EXIF-Informationen geöffnet</source>
        <translation>EXIF-Informationen geöffnet</translation>
    </message>
    <message>
        <source>Histogramm geöffnet</source>
        <translation>Histogramm geöffnet</translation>
    </message>
    <message>
        <source>RAW-Entwicklung geöffnet</source>
        <translation>RAW-Entwicklung geöffnet</translation>
    </message>
    <message>
        <source>Kratzer &amp; Sensorfehlerkorrektur geöffnet</source>
        <translation>Kratzer &amp; Sensorfehlerkorrektur geöffnet</translation>
    </message>
    <message>
        <source>lokale Anpassungen geöffnet</source>
        <translation>lokale Anpassungen geöffnet</translation>
    </message>
    <message>
        <source>Verlaufs-Browser geöffnet</source>
        <translation>Verlaufs-Browser geöffnet</translation>
    </message>
    <message>
        <source>Einstellungen geöffnet</source>
        <translation>Einstellungen geöffnet</translation>
    </message>
    <message>
        <source>Hilfe geöffnet</source>
        <translation>Hilfe geöffnet</translation>
    </message>
    <message>
        <source>Homepage aufgerufen</source>
        <translation>Homepage aufgerufen</translation>
    </message>
    <message>
        <source>About Fenster angezeigt</source>
        <translation>About Fenster angezeigt</translation>
    </message>
    <message>
        <source>Fenster zurückgesetzt</source>
        <translation>Fenster zurückgesetzt</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Zusatzfunktionen</translation>
    </message>
    <message>
        <source>Eingangsbilddaten zugeschnitten</source>
        <translation>Eingangsbilddaten zugeschnitten</translation>
    </message>
    <message>
        <source>Belichtungsreihe horizontal gespiegelt</source>
        <translation>Belichtungsreihe horizontal gespiegelt</translation>
    </message>
    <message>
        <source>Belichtungsreihe vertikal gespiegelt</source>
        <translation>Belichtungsreihe vertikal gespiegelt</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach links rotiert</source>
        <translation>Belichtungsreihe nach links rotiert</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach rechts rotiert</source>
        <translation>Belichtungsreihe nach rechts rotiert</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Megapixel/Sekunde</source>
        <translation>Megapixel/Sekunde</translation>
    </message>
</context>
<context>
    <name>WindowsRegistryHelper</name>
    <message>
        <source>Ostrel Vantix Projektdatei</source>
        <translation>Tavorin-Vantix-Projektdatei</translation>
    </message>
</context>
<context>
    <name>_QListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation>aktivieren</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>deaktivieren</translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>alle Filter einschalten</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>alle bis zu diesem Filter einschalten</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>nur diesen Filter einschalten</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>alle Filter ausschalten</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>kopieren</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>zurücksetzen</translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation>zum Listenanfang</translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation>zum Listenende</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>entfernen</translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation>alle entfernen</translation>
    </message>
</context>
<context>
    <name>_QListWidgetWithContextMenu</name>
    <message>
        <source>zurücksetzen</source>
        <translation>zurücksetzen</translation>
    </message>
</context>
<context>
    <name>_QPreviewLabel</name>
    <message>
        <source>Galerie wird erstellt</source>
        <translation>Galerie wird erstellt</translation>
    </message>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation>Vorschaubilder werden erzeugt</translation>
    </message>
    <message>
        <source>ESC zum abbrechen</source>
        <translation>ESC zum Abbrechen</translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation>Bitte einen Moment Geduld</translation>
    </message>
    <message>
        <source>verbleibende Berechnungszeit</source>
        <translation>verbleibende Berechnungszeit</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
</context>
</TS>
