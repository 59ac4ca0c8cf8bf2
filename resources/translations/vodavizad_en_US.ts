<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>BatchCommandLine</name>
    <message>
        <source>Fehlender Wert für %1</source>
        <translation>Missing value for %1</translation>
    </message>
    <message>
        <source>Ungültiger Wert für %1: %2</source>
        <translation>Invalid value for %1: %2</translation>
    </message>
    <message>
        <source>Unbekannter Schalter: %1</source>
        <translation>Unknown switch: %1</translation>
    </message>
    <message>
        <source>Schalter:</source>
        <translation>Switches:</translation>
    </message>
    <message>
        <source>HDR-Voreinstellungen:</source>
        <translation>HDR presets:</translation>
    </message>
    <message>
        <source>Voreinstellungen:</source>
        <translation>Presets:</translation>
    </message>
    <message>
        <source>Quellordner nicht gefunden: %1</source>
        <translation>Source folder not found: %1</translation>
    </message>
    <message>
        <source>Keine HDR-Voreinstellung mit dem Namen %1</source>
        <translation>No HDR preset named %1</translation>
    </message>
    <message>
        <source>Keine Voreinstellung mit dem Titel %1</source>
        <translation>No preset titled %1</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Batch processing</translation>
    </message>
    <message>
        <source>Zielordner konnte nicht angelegt werden: %1</source>
        <translation>The target folder could not be created: %1</translation>
    </message>
    <message>
        <source>Zielordner angelegt: %1</source>
        <translation>Target folder created: %1</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source>Strukturbeleuchtung</source>
        <translation>Structure lighting</translation>
    </message>
    <message>
        <source>Geometrie</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>Details extrahieren</source>
        <translation>Extracting details</translation>
    </message>
    <message>
        <source>Farbtöne</source>
        <translation>Color tones</translation>
    </message>
    <message>
        <source>Skizze</source>
        <translation>Sketch</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Ihr Ergebnis</source>
        <translation>Your result</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Points</translation>
    </message>
</context>
<context>
    <name>CBatchGrouper</name>
    <message>
        <source>Datei übersprungen: kein lesbares Bild</source>
        <translation>File skipped: not a readable image</translation>
    </message>
    <message>
        <source>Datei übersprungen: Bildgröße nicht verwendbar</source>
        <translation>File skipped: unusable image size</translation>
    </message>
    <message>
        <source>Datei übersprungen: Bild zu dunkel</source>
        <translation>File skipped: image too dark</translation>
    </message>
    <message>
        <source>Datei übersprungen: Bild zu hell</source>
        <translation>File skipped: image too bright</translation>
    </message>
</context>
<context>
    <name>CCompareDockWidget</name>
    <message>
        <source>Compare Window</source>
        <translation>Compare window</translation>
    </message>
    <message>
        <source>tooltip Compare Window Vertikal</source>
        <translation>Vertical split line: before on the left, after on the right.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Horizontal split line: before at the top, after at the bottom.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Diagonal split line from top right to bottom left.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Diagonal split line from top left to bottom right.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Swaps the sides of the before and after images.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Switches the luminance zones on or off: the chosen zones are hatched.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Changes the zones: narrow bands around both thresholds, the range between them or everything outside it.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Drag the markers to set the low and the high luminance threshold. A double click resets a marker.</translation>
    </message>
</context>
<context>
    <name>CCropBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Resets the crop, the aspect ratio, the guides and the subtitle.</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Crops every exposure of the series to the chosen area.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Saves the result image with the chosen crop and subtitle.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Closes the window without cropping the exposures.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Closes the window without saving the result image.</translation>
    </message>
</context>
<context>
    <name>CCropSubtitleControls</name>
    <message>
        <source>Texteingabe</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Subtitle printed into the saved image.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Dark background behind the subtitle.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Small text</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Medium text</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Large text</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Subtitle at the bottom</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Subtitle at the top</translation>
    </message>
</context>
<context>
    <name>CCropTopControls</name>
    <message>
        <source>ItemDesc_Aspect_Free</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB_Fixed</source>
        <translation>Image aspect</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB</source>
        <translation>Free ratio A:B</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Didu</source>
        <translation>Photo print</translation>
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
        <translation>Medium format 4.5 x 6</translation>
    </message>
    <message>
        <source>(hoch)</source>
        <translation>(portrait)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Klassisch</source>
        <translation>Medium format 6 x 6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Rechteckig</source>
        <translation>Medium format 6 x 7</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Gross</source>
        <translation>Medium format 6 x 9</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Pocket_Film</source>
        <translation>Pocket film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Instamatic_Filme</source>
        <translation>Instamatic film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Kleinbild_Halbformate</source>
        <translation>35 mm half frame</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Minox_Filme</source>
        <translation>Minox film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Portraet</source>
        <translation>Portrait</translation>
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
        <translation>ISO A4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_B4</source>
        <translation>ISO B4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_C4</source>
        <translation>ISO C4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_D4</source>
        <translation>DIN D4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Goldener_Schnitt</source>
        <translation>Golden ratio</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte</source>
        <translation>Postcard</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_Gross</source>
        <translation>Large postcard</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US</source>
        <translation>Postcard (US)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US_Gross</source>
        <translation>Large postcard (US)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Monitor</source>
        <translation>Screen</translation>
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
        <translation>Resets the crop to the chosen aspect ratio.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio</source>
        <translation>Aspect ratio of the crop</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value A</source>
        <translation>Width A of the ratio A:B</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value B</source>
        <translation>Height B of the ratio A:B</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines None</source>
        <translation>No guides</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenerSchnitt</source>
        <translation>Guides at the golden section</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines Drittel</source>
        <translation>Guides at the thirds</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral</source>
        <translation>Golden spiral</translation>
    </message>
    <message>
        <source>tooltip Crop Window Center Marking</source>
        <translation>Marks the centre of the crop.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipX</source>
        <translation>Mirrors the golden spiral horizontally.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipY</source>
        <translation>Mirrors the golden spiral vertically.</translation>
    </message>
</context>
<context>
    <name>CCropWindow</name>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Crop the exposure series</translation>
    </message>
    <message>
        <source>Crop Window Title</source>
        <translation>Crop the result image</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation>The maximum number of image files that can be loaded has been reached.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation>The loaded image file does not have the matching resolution.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation>The loaded image file&apos;s resolution is too low.</translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation>Preparing image</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation>Not all images could be loaded.</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe enthält kein aktives Bild.</source>
        <translation>The exposure series contains no active image.</translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation>Calculating HDR image</translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation>Creating weight maps</translation>
    </message>
    <message>
        <source>Fusioniere Belichtungsreihe</source>
        <translation>Merging exposure series</translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation>HDR calculation finished</translation>
    </message>
    <message>
        <source>wurde erfolgreich ausgerichtet</source>
        <translation>was aligned successfully</translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation>not enough free memory available</translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation>contains no image data</translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation>contains too little information</translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation>needs no alignment</translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation>achieved no improvement</translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation>Calculating image alignment</translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation>Master image is temporarily re-exposed</translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation>is temporarily re-exposed</translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation>Removing unneeded areas</translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation>Restoring master image</translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation>Creating exposure series preview</translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation>Detecting ghosts</translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation>Smoothing ghost areas</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>File error:</translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation>Saving project file.</translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation>Project saved</translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation>Loading project file.</translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation>Project could not be loaded</translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation>Creating preview images</translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation>Creating synthetic images</translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation>Project loaded</translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation>Calculating exposure series optimization</translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation>Determining exposures</translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation>Exposure series optimization finished</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Create exposure series</translation>
    </message>
    <message>
        <source>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</source>
        <translation>How many exposures should the exposure series contain?</translation>
    </message>
    <message>
        <source>Drei (-2, 0 EV, +2)</source>
        <translation>Three (-2, 0 EV, +2)</translation>
    </message>
    <message>
        <source>Fünf (-2 .. 0 EV .. +2)</source>
        <translation>Five (-2 .. 0 EV .. +2)</translation>
    </message>
    <message>
        <source>Neun (-4 .. 0 EV .. +4)</source>
        <translation>Nine (-4 .. 0 EV .. +4)</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation>Calculating rotation alignment</translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation>Calculating shift alignment</translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation>Calculating zoom alignment</translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation>Calculating detail alignment</translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation>Calculating micro-detail alignment</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird komprimiert</source>
        <translation>Compressing exposure series image</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>A file could not be written</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird dekomprimiert</source>
        <translation>Decompressing exposure series image</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht gelesen werden</source>
        <translation>A file could not be read</translation>
    </message>
    <message>
        <source>Automatischer Kantenangleich</source>
        <translation>Automatic edge matching</translation>
    </message>
    <message>
        <source>Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?</source>
        <translation>Which method of automatic edge matching should be used?</translation>
    </message>
    <message>
        <source>Kantenngleich StencilCopy</source>
        <translation>&lt;p&gt;&lt;b&gt;Structure copy:&lt;/b&gt; carries image structures across the edges so that the texture joins up seamlessly.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Kantenngleich Radial</source>
        <translation>&lt;p&gt;&lt;b&gt;Radial:&lt;/b&gt; matches the edges with a transition from the center of the image.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Kantenngleich Symmetrie</source>
        <translation>&lt;p&gt;&lt;b&gt;Symmetry:&lt;/b&gt; matches the edges by mirroring.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Kantenngleich Kein</source>
        <translation>&lt;p&gt;&lt;b&gt;No edge matching:&lt;/b&gt; the edges stay as they are.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>StencilCopy</source>
        <translation>Structure copy</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Symmetrie</source>
        <translation>Symmetry</translation>
    </message>
    <message>
        <source>Kein Kantenangleich</source>
        <translation>No edge matching</translation>
    </message>
    <message>
        <source>Strukturgröße</source>
        <translation>Structure size</translation>
    </message>
    <message>
        <source>Welche Art von Strukturen wollen Sie angleichen?</source>
        <translation>Which kind of structures do you want to match?</translation>
    </message>
    <message>
        <source>Infotext sehr feine Strukturen</source>
        <translation>&lt;p&gt;&lt;b&gt;Very fine structures:&lt;/b&gt; such as sand, grass or fabric.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Infotext feine Strukturen</source>
        <translation>&lt;p&gt;&lt;b&gt;Fine structures:&lt;/b&gt; such as foliage, gravel or plaster.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Infotext grobe Strukturen</source>
        <translation>&lt;p&gt;&lt;b&gt;Coarse structures:&lt;/b&gt; such as stones, brickwork or clouds.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>sehr feine Strukturen</source>
        <translation>very fine structures</translation>
    </message>
    <message>
        <source>feine Strukturen</source>
        <translation>fine structures</translation>
    </message>
    <message>
        <source>grobe Strukturen</source>
        <translation>coarse structures</translation>
    </message>
    <message>
        <source>Helligkeitsangleich</source>
        <translation>Brightness matching</translation>
    </message>
    <message>
        <source>Soll ein automatischer Helligkeitsangleich durchgeführt werden?</source>
        <translation>Should the brightness be matched automatically?</translation>
    </message>
    <message>
        <source>Infotext automatischer Helligkeitsangleich</source>
        <translation>&lt;p&gt;Evens out differences in brightness within the image so that the texture repeats evenly.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Helligkeit angleichen</source>
        <translation>Match brightness</translation>
    </message>
    <message>
        <source>nicht angleichen</source>
        <translation>do not match</translation>
    </message>
    <message>
        <source>RAW-Entwicklung unvollständig: %1 Schritte fehlgeschlagen</source>
        <translation>RAW development incomplete: %1 steps failed</translation>
    </message>
    <message>
        <source>Bildsequenz stapeln</source>
        <translation>Stack image sequence</translation>
    </message>
    <message>
        <source>Welche Art von Bildern wollen Sie stapeln?</source>
        <translation>Which kind of images do you want to stack?</translation>
    </message>
    <message>
        <source>Darkframes</source>
        <translation>Dark frames</translation>
    </message>
    <message>
        <source>Flatframes</source>
        <translation>Flat frames</translation>
    </message>
    <message>
        <source>Lightframes</source>
        <translation>Light frames</translation>
    </message>
</context>
<context>
    <name>CGePaBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Delete all areas</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Add a positive area: the operator acts here</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Add a negative area: the operator is held back here</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Invert the selected area (positive/negative)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Duplicate the selected area</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Delete the selected area</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Invert all areas</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>Show no mask</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Show the mask of the selected area (right-click: strength)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Show the mask of all areas (right-click: strength)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Select the next area</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Select the previous area</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Darstellung stark</source>
        <translation>Strong display</translation>
    </message>
    <message>
        <source>Darstellung normal</source>
        <translation>Normal display</translation>
    </message>
    <message>
        <source>Darstellung schwach</source>
        <translation>Weak display</translation>
    </message>
</context>
<context>
    <name>CGePaTopControls</name>
    <message>
        <source>Rundung</source>
        <translation>Roundness</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Exponent</source>
        <translation>Shape of the selected area: from diamond through ellipse to rectangle</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>Scharf</source>
        <translation>Sharp</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Edge sharpness of the selected area</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Gering</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>High</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>Strength of the selected area</translation>
    </message>
</context>
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Geometry Painter</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Delete all areas</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien wirklich gelöscht werden?</source>
        <translation>Do you really want to delete all areas?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Ladevorgang</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Lade Bild</source>
        <translation>Loading image</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Checking file</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Bilddatei übersteigt die Maximalgröße</source>
        <translation>Image file exceeds the maximum size</translation>
    </message>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>File is not an image</translation>
    </message>
    <message>
        <source>Bilddatei enthält Fehler</source>
        <translation>Image file contains errors</translation>
    </message>
    <message>
        <source>Kamera oder RAW-Format wird nicht unterstützt</source>
        <translation>Camera or RAW format not supported</translation>
    </message>
</context>
<context>
    <name>CRawModule</name>
    <message>
        <source>Raw Adjust Light Window</source>
        <translation>RAW adjustment</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?</source>
        <translation>Reset all settings to their defaults?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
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
        <translation>Fit automatically</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Enlarges the corrected picture so that no empty borders remain.</translation>
    </message>
    <message>
        <source>360-Grad Panorama-Modus</source>
        <translation>360-degree panorama mode</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Treats the picture as a 360-degree panorama whose left and right edges meet.</translation>
    </message>
</context>
<context>
    <name>CRawModuleColorPicker</name>
    <message>
        <source>Farbe</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Pick the white balance from the preview: click a spot that should be neutral gray or white.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Return the white-balance color to its starting values.</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>tooltip Raw Adjust Window Group Defaults</source>
        <translation>Reset every setting of this section to its default.</translation>
    </message>
    <message>
        <source>Bereich zurücksetzen</source>
        <translation>Reset section</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?</source>
        <translation>Reset the settings of this section to their defaults?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
    <message>
        <source>Masterbild</source>
        <translation>Master image</translation>
    </message>
</context>
<context>
    <name>CRawModuleGridControl</name>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Lay a grid over the preview to line things up.</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Spacing of the grid lines.</translation>
    </message>
    <message>
        <source>Sichtbarkeit</source>
        <translation>Visibility</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Visibility</source>
        <translation>Opacity of the grid lines.</translation>
    </message>
</context>
<context>
    <name>CRawModuleGroupData</name>
    <message>
        <source>Weißabgleich</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>Entrauschen / Schärfen</source>
        <translation>Noise reduction / Sharpening</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Color balance</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Verzeichnung</source>
        <translation>Distortion</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
</context>
<context>
    <name>CRawModuleLowerControls</name>
    <message>
        <source>Anwenden</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Develops every image of the series with the chosen values and closes the window.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Closes the window without changing the series.</translation>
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
        <translation>Magnification of the preview: on the left the whole image, on the right ten times the actual size.</translation>
    </message>
</context>
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>Profile (%1):</source>
        <translation>Profiles (%1):</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Choose the profile of this exposure series’ camera</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Reset all settings to their defaults</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Reset the settings to the values stored in the profile</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Save the current settings in the chosen profile</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>Stored camera profiles</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</source>
        <translation>Reset the settings to the stored values?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen gespeichert werden?</source>
        <translation>Save the settings?</translation>
    </message>
    <message>
        <source>Das Profil konnte nicht gespeichert werden:
%1</source>
        <translation>The profile could not be saved:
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
        <translation>Draw the horizon: drag a line in the preview along an edge that should be level or upright.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung Picker Rotate-Circle</source>
        <translation>Show the allowed rotation range while drawing the horizon.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Show all sections.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>Show only the section “%1”.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSliderDescContainer</name>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>cold</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Temperatur</source>
        <translation>Color temperature of the light in kelvin: lower values make the picture cooler, higher ones warmer.</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch </source>
        <translation>high </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Qualität</source>
        <translation>Quality of the noise reduction: higher levels work more thoroughly and take longer.</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen</source>
        <translation>Strength of the noise reduction in the brightness.</translation>
    </message>
    <message>
        <source>Farbrauschen</source>
        <translation>Color noise</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbe</source>
        <translation>Reduces colored noise of single pixels.</translation>
    </message>
    <message>
        <source>Farbwolken</source>
        <translation>Color blotches</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken</source>
        <translation>Reduces large color blotches in the noise.</translation>
    </message>
    <message>
        <source>Banding</source>
        <translation>Banding</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Banding</source>
        <translation>Reduces the stripes the sensor lays over even areas.</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>rau</source>
        <translation>rough</translation>
    </message>
    <message>
        <source>glatt</source>
        <translation>smooth</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Glätten</source>
        <translation>Smooths the calm areas of the picture.</translation>
    </message>
    <message>
        <source>Hotpixel</source>
        <translation>Hot pixels</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel</source>
        <translation>Removes single bright defective pixels of the sensor.</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Sharpening</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Schärfen</source>
        <translation>Sharpens the edges of the picture after the noise reduction.</translation>
    </message>
    <message>
        <source>Cyan/Rot</source>
        <translation>Cyan/Red</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance CyanRot</source>
        <translation>Shifts the colors of the whole picture between cyan and red.</translation>
    </message>
    <message>
        <source>Magenta/Grün</source>
        <translation>Magenta/Green</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance MagentaGrün</source>
        <translation>Shifts the colors of the whole picture between magenta and green.</translation>
    </message>
    <message>
        <source>Gelb/Blau</source>
        <translation>Yellow/Blue</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance GelbBlau</source>
        <translation>Shifts the colors of the whole picture between yellow and blue.</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß</source>
        <translation>Makes the bright areas darker or brighter.</translation>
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
        <translation>Shifts the bright areas between cyan and red.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün</source>
        <translation>Shifts the bright areas between magenta and green.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß GelbBlau</source>
        <translation>Shifts the bright areas between yellow and blue.</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz</source>
        <translation>Makes the dark areas darker or brighter.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz CyanRot</source>
        <translation>Shifts the dark areas between cyan and red.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün</source>
        <translation>Shifts the dark areas between magenta and green.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau</source>
        <translation>Shifts the dark areas between yellow and blue.</translation>
    </message>
    <message>
        <source>Brillianz</source>
        <translation>Brilliance</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>brilliant</source>
        <translation>brilliant</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Brillianz</source>
        <translation>Gives the picture more brilliance in color and contrast.</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Helligkeit</source>
        <translation>Makes the whole picture darker or brighter.</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamic brightness</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Dynamische Helligkeit</source>
        <translation>Brightens dark parts more than bright ones, or darkens bright parts more than dark ones.</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Kontrast</source>
        <translation>Lowers or raises the contrast of the picture.</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Shadows</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>darker</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>brighter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten</source>
        <translation>Makes the shadows darker or brighter.</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter</source>
        <translation>Makes the bright parts of the picture darker or brighter.</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Black point</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>black</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>gray</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schwarzpunkt</source>
        <translation>Brightness that becomes black in the picture.</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>White point</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>white</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weißpunkt</source>
        <translation>Brightness that becomes white in the picture.</translation>
    </message>
    <message>
        <source>Klarheit</source>
        <translation>Clarity</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit</source>
        <translation>Strengthens or softens the contrast of large structures.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Schatten</source>
        <translation>Share of the clarity in the shadows.</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Midtones</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Mitteltöne</source>
        <translation>Share of the clarity in the midtones.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Lichter</source>
        <translation>Share of the clarity in the bright parts of the picture.</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Micro details</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails</source>
        <translation>Strengthens or softens fine structures.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Schatten</source>
        <translation>Share of the micro details in the shadows.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne</source>
        <translation>Share of the micro details in the midtones.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Lichter</source>
        <translation>Share of the micro details in the bright parts of the picture.</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Fringe green</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Grün</source>
        <translation>Corrects the green fringe at edges that the lens causes.</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Fringe blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Blau</source>
        <translation>Corrects the blue fringe at edges that the lens causes.</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Fringe red</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Rot</source>
        <translation>Corrects the red fringe at edges that the lens causes.</translation>
    </message>
    <message>
        <source>Aberrationsk.</source>
        <translation>Aberration corr.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Aberrationskorrektur</source>
        <translation>Removes colored fringes at high-contrast edges.</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Farbdynamik</source>
        <translation>Strengthens mainly the weak colors and spares the strong ones.</translation>
    </message>
    <message>
        <source>Leuchtkraft</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Leuchtkraft</source>
        <translation>Saturation of all colors of the picture.</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>colorless</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>colorful</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Schatten</source>
        <translation>Saturation of the colors in the shadows.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Lichter</source>
        <translation>Saturation of the colors in the bright parts of the picture.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Rot</source>
        <translation>Weakens or strengthens the red colors.</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Orange</source>
        <translation>Weakens or strengthens the orange colors.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Gelb</source>
        <translation>Weakens or strengthens the yellow colors.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Grün</source>
        <translation>Weakens or strengthens the green colors.</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Himmelblau</source>
        <translation>Weakens or strengthens the sky-blue colors.</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Royal blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Königsblau</source>
        <translation>Weakens or strengthens the royal-blue colors.</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Violett</source>
        <translation>Weakens or strengthens the purple colors.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Magenta</source>
        <translation>Weakens or strengthens the magenta colors.</translation>
    </message>
    <message>
        <source>Randlicht</source>
        <translation>Vignetting</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Randlicht</source>
        <translation>Darkens or brightens the edges of the picture.</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Lens correction</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>barrel</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>pincushion</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Linsenkorrektur</source>
        <translation>Corrects the barrel or pincushion distortion of the lens.</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung</source>
        <translation>Rotates the picture left or right, in minutes of arc.</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>vorn</source>
        <translation>front</translation>
    </message>
    <message>
        <source>hinten</source>
        <translation>back</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Vertikal</source>
        <translation>Tilts the picture forwards or backwards about the horizontal axis.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Horizontal</source>
        <translation>Swings the picture left or right about the vertical axis.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>smaller</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>larger</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Zoom</source>
        <translation>Enlarges or reduces the picture.</translation>
    </message>
    <message>
        <source>Trapez L-R</source>
        <translation>Keystone L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Vertikal</source>
        <translation>Straightens converging lines by making one side of the picture narrower.</translation>
    </message>
    <message>
        <source>Trapez O-U</source>
        <translation>Keystone T-B</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Horizontal</source>
        <translation>Straightens converging lines by making the top or bottom edge narrower.</translation>
    </message>
    <message>
        <source>Strecken L-R</source>
        <translation>Stretch L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Horizontal</source>
        <translation>Stretches the picture toward its left or right side.</translation>
    </message>
    <message>
        <source>Strecken O-U</source>
        <translation>Stretch T-B</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Vertikal</source>
        <translation>Stretches the picture toward its top or bottom edge.</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>narrow</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>wide</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Aspekt</source>
        <translation>Changes the aspect ratio: narrower or wider.</translation>
    </message>
    <message>
        <source>Verschiebung L-R</source>
        <translation>Shift L-R</translation>
    </message>
    <message>
        <source>rechts </source>
        <translation>right </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung L-R</source>
        <translation>Shifts the picture to the left or right.</translation>
    </message>
    <message>
        <source>Verschiebung O-U</source>
        <translation>Shift T-B</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung O-U</source>
        <translation>Shifts the picture up or down.</translation>
    </message>
    <message>
        <source>Dunst &amp; Nebel</source>
        <translation>Haze &amp; fog</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX DunstNebel</source>
        <translation>Removes haze and fog from the picture.</translation>
    </message>
    <message>
        <source>Spitzlichter retten</source>
        <translation>Recover highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Spitzlichter Retten</source>
        <translation>Brings back detail in almost overexposed parts of the picture.</translation>
    </message>
    <message>
        <source>Gauss-Blur</source>
        <translation>Gaussian blur</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Gauss-Blur</source>
        <translation>Blurs the picture softly.</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Aura</source>
        <translation>Lays a soft glow around the bright parts of the picture.</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Sepia</source>
        <translation>Tones the picture in sepia.</translation>
    </message>
    <message>
        <source>Filmkorn</source>
        <translation>Film grain</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Filmkorn</source>
        <translation>Adds film grain to the picture.</translation>
    </message>
    <message>
        <source>Verlauf oben</source>
        <translation>Gradient top</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Oben</source>
        <translation>Graduated filter from the top edge: darkens or brightens.</translation>
    </message>
    <message>
        <source>Verlauf unten</source>
        <translation>Gradient bottom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Unten</source>
        <translation>Graduated filter from the bottom edge: darkens or brightens.</translation>
    </message>
    <message>
        <source>Verlauf links</source>
        <translation>Gradient left</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Links</source>
        <translation>Graduated filter from the left edge: darkens or brightens.</translation>
    </message>
    <message>
        <source>Verlauf rechts</source>
        <translation>Gradient right</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Rechts</source>
        <translation>Graduated filter from the right edge: darkens or brightens.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSpinBoxDescContainer</name>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe</source>
        <translation>Share of this primary color in the white balance (0 to 255).</translation>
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
        <translation>Processed</translation>
    </message>
</context>
<context>
    <name>CSePa_ColorWheel</name>
    <message>
        <source>tooltip Selective Painter Window Color Wheel Grating</source>
        <translation>Switches between the smooth color wheel and the grated wheel with 30 hues and 6 whiteness rings.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close Color Wheel</source>
        <translation>Closes the color wheel without choosing a color and shows the picture again.</translation>
    </message>
</context>
<context>
    <name>CSePa_MainControls</name>
    <message>
        <source>tooltip Selective Painter Window 1-Zu-1 Zoom</source>
        <translation>Zooms the picture so that one image pixel covers one screen pixel.</translation>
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
        <translation>Magnification of the picture. A double click shows the whole picture.</translation>
    </message>
</context>
<context>
    <name>CSePa_MaskControls</name>
    <message>
        <source>tooltip Selective Painter Window Subtype Selector</source>
        <translation>Chooses the mask you paint on; each mask stands for one local adjustment.</translation>
    </message>
    <message>
        <source>mask_standard_originalblend</source>
        <translation>Blend in original</translation>
    </message>
    <message>
        <source>mask_standard_expose_pos</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>mask_standard_expose_neg</source>
        <translation>Brighten</translation>
    </message>
    <message>
        <source>mask_standard_colorize_pos</source>
        <translation>Color saturation +</translation>
    </message>
    <message>
        <source>mask_standard_colorize_neg</source>
        <translation>Color saturation -</translation>
    </message>
    <message>
        <source>mask_standard_hueshift</source>
        <translation>Shift hue</translation>
    </message>
    <message>
        <source>mask_standard_sharpen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>mask_standard_blur</source>
        <translation>Blur</translation>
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
        <translation>Contrast +</translation>
    </message>
    <message>
        <source>mask_standard_contrast_neg</source>
        <translation>Contrast -</translation>
    </message>
    <message>
        <source>mask_standard_redeyes</source>
        <translation>Remove red eyes</translation>
    </message>
    <message>
        <source>mask_standard_beauty</source>
        <translation>Skin smoothing</translation>
    </message>
    <message>
        <source>mask_composite_%1</source>
        <translation>Composite %1</translation>
    </message>
    <message>
        <source>mask_texture_%1</source>
        <translation>Texture %1</translation>
    </message>
    <message>
        <source>mask_3d_depth_map</source>
        <translation>Depth map</translation>
    </message>
    <message>
        <source>Mask control</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Standard</source>
        <translation>Effect masks: exposure, details, sharpness, red eyes and beauty.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Composite</source>
        <translation>Composite masks: blend another picture into the painted areas.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Texture</source>
        <translation>Texture masks: lay a texture over the painted areas.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select 3D</source>
        <translation>3D masks: the picture&apos;s depth map.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Activate Mask</source>
        <translation>Switches the effect of the chosen mask on or off.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Remove Mask</source>
        <translation>Deletes the chosen mask with its settings.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensity</translation>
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
        <translation>How strongly the mask&apos;s effect works.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Undo</source>
        <translation>Undoes the last change of the mask.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Invert Mask</source>
        <translation>Inverts the mask: painted parts become free, free parts painted.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Clear Mask</source>
        <translation>Empties the mask.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Light</source>
        <translation>Shrinks the mask a little.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Strong</source>
        <translation>Shrinks the mask clearly.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Light</source>
        <translation>Grows the mask a little.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Strong</source>
        <translation>Grows the mask clearly.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Light</source>
        <translation>Smooths the mask&apos;s edges lightly.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Strong</source>
        <translation>Smooths the mask&apos;s edges strongly.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Copy Mask</source>
        <translation>Copies the mask.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask</source>
        <translation>Pastes the copied mask into the chosen one.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Save Mask</source>
        <translation>Saves the mask as a grayscale picture.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Load Mask</source>
        <translation>Loads a picture as the mask (its brightness).</translation>
    </message>
    <message>
        <source>Soll die Maske inklusive aller Einstellungen gelöscht werden?</source>
        <translation>Delete the mask together with all its settings?</translation>
    </message>
    <message>
        <source>Soll die untergeordnete Maske wirklich gelöscht werden?</source>
        <translation>Really delete the dependent mask?</translation>
    </message>
    <message>
        <source>Maske Löschen</source>
        <translation>Delete mask</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Die Datei ist kein lesbares Bild, oder der Speicher reicht nicht aus.</source>
        <translation>The file is not a readable picture, or there is not enough memory.</translation>
    </message>
    <message>
        <source>Die Maske hat keine Größe.</source>
        <translation>The mask has no size.</translation>
    </message>
    <message>
        <source>Es wurde kein Dateiname angegeben.</source>
        <translation>No file name was given.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler (%1).</source>
        <translation>Unknown error (%1).</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht als Maske geladen werden: %2</source>
        <translation>The file &quot;%1&quot; could not be loaded as a mask: %2</translation>
    </message>
    <message>
        <source>Maske laden</source>
        <translation>Load mask</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CSePa_MaskDisplayControls</name>
    <message>
        <source>Mask opacity</source>
        <translation>Mask opacity</translation>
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
        <translation>How clearly the painted mask shows over the picture. The M key hides it, Shift+M shows it fully.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Mask Color</source>
        <translation>Color in which the mask is shown over the picture.</translation>
    </message>
</context>
<context>
    <name>CSePa_PageControls</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close</source>
        <translation>Closes the window. The painted masks are kept and take effect in the post-processing.</translation>
    </message>
</context>
<context>
    <name>CSePa_PaintControls</name>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add</source>
        <translation>Paint: adds to the mask.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add Clip</source>
        <translation>Paint up to the brush opacity: adds to the mask, at most up to that strength.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract</source>
        <translation>Erase: takes away from the mask.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract Clip</source>
        <translation>Erase down to the brush opacity: takes away from the mask, at most down to that strength.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Smooth</source>
        <translation>Smooth: softens the mask&apos;s transitions.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Pick</source>
        <translation>Pick: makes the mask from the color or brightness of the clicked pixel.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Fill</source>
        <translation>Fill: fills the mask from the clicked point up to its edges.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Fill</source>
        <translation>Filling brush: lays the mask on evenly.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Raycast</source>
        <translation>Edge-aware brush: paints from the brush center only up to edges in the picture.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Color</source>
        <translation>Pick by color: takes parts of the picture of a similar color.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Luminanz</source>
        <translation>Pick by brightness: takes parts of the picture of a similar brightness.</translation>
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
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Size</source>
        <translation>Diameter of the brush.</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Tolerance</source>
        <translation>How similar a part of the picture must be to be taken.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Opacity</source>
        <translation>How much mask one brush stroke lays on.</translation>
    </message>
    <message>
        <source>Edgedetect</source>
        <translation>Edge detection</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Edgedetect</source>
        <translation>How strongly the brush stops at edges in the picture.</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Softness</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Softness</source>
        <translation>How softly the brush&apos;s edge fades out.</translation>
    </message>
</context>
<context>
    <name>CSePa_Selector</name>
    <message>
        <source>Texturdatenbank</source>
        <translation>Texture database</translation>
    </message>
    <message>
        <source>Fehlercode: %1</source>
        <translation>Error code: %1</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht aus der Bilddatei erzeugt werden:
%1</source>
        <translation>The texture could not be made from the image file:
%1</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht als Bilddatei gespeichert werden.</source>
        <translation>The texture could not be saved as an image file.</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht gelöscht werden.</source>
        <translation>The texture could not be deleted.</translation>
    </message>
    <message>
        <source>Texturdatenbank laden</source>
        <translation>Load texture database</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich ersetzt werden?</source>
        <translation>Do you really want to replace the current texture database?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht eingeladen werden.</source>
        <translation>The texture database could not be loaded.</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht gespeichert werden.</source>
        <translation>The texture database could not be saved.</translation>
    </message>
    <message>
        <source>Texturdatenbank zurücksetzen</source>
        <translation>Reset texture database</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?</source>
        <translation>Do you really want to reset the current texture database?</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht vollständig zurückgesetzt werden.</source>
        <translation>The texture database could not be reset completely.</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureDatabaseControls</name>
    <message>
        <source>Texturdatenbank</source>
        <translation>Texture database</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Database Controls</source>
        <translation>Shows the buttons that load, save and reset the texture database.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load Database</source>
        <translation>Loads a texture database (.tdb), replacing all textures.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save Database</source>
        <translation>Saves all textures into a texture database (.tdb).</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Reset Database</source>
        <translation>Deletes all textures of the texture database.</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureGeneralControls</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Selector</source>
        <translation>Closes the texture selection and keeps the current texture.</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureThumbnail</name>
    <message>
        <source>tooltip Selective Painter Window Texture Open Additional</source>
        <translation>Shows the buttons of this texture.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Additional</source>
        <translation>Hides the buttons of this texture.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load</source>
        <translation>Makes this slot&apos;s texture from an image file.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save</source>
        <translation>Saves this texture as an image file.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Delete</source>
        <translation>Deletes this texture without asking.</translation>
    </message>
</context>
<context>
    <name>CSePa_TypePages</name>
    <message>
        <source>Aspect</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Aspect</source>
        <translation>Stretches or squeezes the inserted image horizontally.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Zoom</source>
        <translation>Enlarges or reduces the inserted image.</translation>
    </message>
    <message>
        <source>Scroll horizontal</source>
        <translation>Shift horizontally</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Horizontal</source>
        <translation>Moves the inserted image left or right.</translation>
    </message>
    <message>
        <source>Scroll vertical</source>
        <translation>Shift vertically</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Vertical</source>
        <translation>Moves the inserted image up or down.</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Luminance</source>
        <translation>Makes the inserted image brighter or darker.</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Scale</source>
        <translation>Enlarges the texture.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Luminance</source>
        <translation>Makes the texture brighter or darker.</translation>
    </message>
    <message>
        <source>GammaR</source>
        <translation>Gamma red</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaR</source>
        <translation>Gamma of the texture&apos;s red channel.</translation>
    </message>
    <message>
        <source>GammaG</source>
        <translation>Gamma green</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaG</source>
        <translation>Gamma of the texture&apos;s green channel.</translation>
    </message>
    <message>
        <source>GammaB</source>
        <translation>Gamma blue</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaB</source>
        <translation>Gamma of the texture&apos;s blue channel.</translation>
    </message>
    <message>
        <source>Color source</source>
        <translation>Color source</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Color source</source>
        <translation>Chooses where the colors come from: the texture, the image or a mix.</translation>
    </message>
    <message>
        <source>Specularity</source>
        <translation>Specularity</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Specularity</source>
        <translation>Strength of the highlights on the texture.</translation>
    </message>
    <message>
        <source>Image structure</source>
        <translation>Image structure</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Image Structure</source>
        <translation>How strongly the image&apos;s structures show through the texture.</translation>
    </message>
    <message>
        <source>Distortion horizontal</source>
        <translation>Horizontal distortion</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Horizontal</source>
        <translation>Distorts the texture horizontally.</translation>
    </message>
    <message>
        <source>Distortion vertical</source>
        <translation>Vertical distortion</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Vertical</source>
        <translation>Distorts the texture vertically.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Selector</source>
        <translation>Click here to load an image for this mask.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Tiling</source>
        <translation>Repeats the inserted image over the whole area.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Auto Aspect</source>
        <translation>Keeps the inserted image&apos;s own aspect ratio.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Horizontally</source>
        <translation>Mirrors the inserted image horizontally.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Vertically</source>
        <translation>Flips the inserted image vertically.</translation>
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
        <translation>Click here to choose a texture for this mask.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Defaults</source>
        <translation>Sets every slider of this page back to its default.</translation>
    </message>
    <message>
        <source>Die Bildgröße ist ungültig.</source>
        <translation>The image size is not valid.</translation>
    </message>
    <message>
        <source>Es ist kein Bildspeicher vorhanden.</source>
        <translation>There is no image memory.</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht gelesen werden.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler (%1).</source>
        <translation>Unknown error (%1).</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Load image</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht eingeladen werden:
%1
%2</source>
        <translation>The image could not be loaded:
%1
%2</translation>
    </message>
</context>
<context>
    <name>CSePlBottomControls</name>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Resets all settings to their defaults.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Closes the sequence player.</translation>
    </message>
</context>
<context>
    <name>CSePlTopControls</name>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Cross-fades neighboring images.</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Weighting</translation>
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
        <translation>Shows which parts of each image the fusion uses.</translation>
    </message>
</context>
<context>
    <name>CSelectivePainter</name>
    <message>
        <source>Selective Painter Window</source>
        <translation>Selective brush</translation>
    </message>
</context>
<context>
    <name>CSequencePlayer</name>
    <message>
        <source>Sequence Player</source>
        <translation>Sequence Player</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Plays the images back and forth.</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Plays the images forward.</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Plays the images backward.</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Starts or pauses playback.</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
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
        <translation>Images per second of playback.</translation>
    </message>
</context>
<context>
    <name>CStencilPainter</name>
    <message>
        <source>Stencil Painter</source>
        <translation>Stencil Painter</translation>
    </message>
    <message>
        <source>Allgemeine Elemente</source>
        <translation>General</translation>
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
        <translation>View zoom (double-click: start value)</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Structure view: makes spots and scratches visible</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Strength of the structure view</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Show or hide the corrections in the view</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Show the sources of all corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>New correction: place it with the next click on the image</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Size of new corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Search the sources of all corrections again</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Delete all corrections</translation>
    </message>
    <message>
        <source>Selektierter Bereich</source>
        <translation>Selected correction</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Size of the selected correction</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Search the source of the selected correction automatically</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Delete the selected correction</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Close the window and keep the corrections</translation>
    </message>
    <message>
        <source>Alle Korrekturen löschen</source>
        <translation>Delete all corrections</translation>
    </message>
    <message>
        <source>Sollen alle Korrekturen wirklich gelöscht werden?</source>
        <translation>Do you really want to delete all corrections?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Korrektur löschen</source>
        <translation>Delete correction</translation>
    </message>
    <message>
        <source>Soll die ausgewählte Korrektur wirklich gelöscht werden?</source>
        <translation>Do you really want to delete the selected correction?</translation>
    </message>
    <message>
        <source>Korrektureinheiten</source>
        <translation>Corrections</translation>
    </message>
</context>
<context>
    <name>CSuRe_PageControls</name>
    <message>
        <source>Compare Window Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>tooltip Compare Window Discard</source>
        <translation>Closes the compare view without applying anything.</translation>
    </message>
    <message>
        <source>Compare Window Accept</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Compare Window Accept</source>
        <translation>Closes the compare view.</translation>
    </message>
</context>
<context>
    <name>CSuRe_TopControls</name>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode1</source>
        <translation>Split view: original left of the dividing line, processed image on the right.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode0</source>
        <translation>Split view: processed image left of the dividing line, original on the right.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode3</source>
        <translation>Side by side: original on the left, processed image on the right, both showing the same part.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode2</source>
        <translation>Side by side: processed image on the left, original on the right, both showing the same part.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Radar</source>
        <translation>Shows the overview map; clicking or dragging on it chooses the part shown.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom</source>
        <translation>Switches on the magnifier, which shows the spot under the pointer three times larger.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode0</source>
        <translation>Magnifier centered on the pointer.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode1</source>
        <translation>Magnifier beside the pointer.</translation>
    </message>
</context>
<context>
    <name>CTextureSelector</name>
    <message>
        <source>Texture Selector</source>
        <translation>Texture selector</translation>
    </message>
</context>
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>Über Ostrel Vantix</source>
        <translation>About Tavorin Vantix</translation>
    </message>
    <message>
        <source>About Groupbox Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>About Groupbox Credits</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Licenses</translation>
    </message>
    <message>
        <source>About credits Liste</source>
        <translation>&lt;p&gt;Libraries: Qt 6 (The Qt Company), FreeImage, LibRaw (LibRaw LLC), exiv2, libjpeg-turbo, zlib, Little CMS, OpenCL (Khronos Group headers, the system&apos;s ICD loader).&lt;/p&gt;&lt;p&gt;Icons: the Silk icon set by Mark James (famfamfam.com).&lt;/p&gt;&lt;p&gt;Fonts: Liberation Fonts.&lt;/p&gt;&lt;p&gt;Example pictures: three-exposure data set by Ioannis Merianos and Nikolaos Mitianoudis (Democritus University of Thrace, 2016), from: Merianos I., Mitianoudis N., &quot;A Hybrid Multiple Exposure Image Fusion Approach for HDR Image Synthesis&quot;, IEEE IST 2016, Chania.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About License Liste</source>
        <translation>&lt;p&gt;Qt 6: GNU LGPL version 3. FreeImage: FreeImage Public License 1.0. LibRaw: GNU LGPL version 2.1 or CDDL 1.0. exiv2: GNU GPL version 2 or later. libjpeg-turbo: IJG licence and BSD 3-clause licence. zlib: zlib licence. Little CMS: MIT licence. OpenCL headers: Apache License 2.0. Silk icons: Creative Commons Attribution 2.5 (CC BY 2.5). Liberation Fonts: SIL Open Font License 1.1. Example pictures: free use with a reference to their source.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About verlassen</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>OSTREL About copyright text &amp; links</source>
        <translation>A photo editor for exposure series and HDR images. Homepage: &lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/H4&gt;</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation>Variant browser</translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation>Close browser</translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Closes the variant browser.</translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Betriebssystem</source>
        <translation>Operating system</translation>
    </message>
    <message>
        <source>Client Version</source>
        <translation>Program version</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation>A serious memory error has occurred</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation>A serious error has occurred</translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation>A project file has been saved - this project will be loaded automatically the next time the program starts normally.</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe ostrel Browser</source>
        <translation>Exposure series found. Double-click the preview or choose “Open as project” in the context menu to load it into the main window.</translation>
    </message>
    <message>
        <source>gefundene Belichtungsreihe ostrel</source>
        <translation>Exposure series found. Only checked series are processed; use the context menu to move images between series.</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Open as project</translation>
    </message>
    <message>
        <source>Belichtungsreihe deaktivieren</source>
        <translation>Deactivate exposure series</translation>
    </message>
    <message>
        <source>Belichtungsreihe entfernen</source>
        <translation>Remove exposure series</translation>
    </message>
    <message>
        <source>Bild in neue Reihe verschieben</source>
        <translation>Move image to a new series</translation>
    </message>
    <message>
        <source>Bild ausschneiden</source>
        <translation>Cut image</translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation>Paste image</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Remove image</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>abgeschlossen</source>
        <translation>completed</translation>
    </message>
    <message>
        <source>geschätze Restzeit</source>
        <translation>estimated time remaining</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Sekunde</source>
        <translation>second</translation>
    </message>
    <message>
        <source>Wird abgebrochen</source>
        <translation>Canceling</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Image preparation</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>The exposure series could not be loaded.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Speichere</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>Datei konnte nicht geschrieben werden:</source>
        <translation>File could not be written:</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>Geschrieben: %1, fehlgeschlagen: %2, übersprungen: %3</source>
        <translation>Written: %1, failed: %2, skipped: %3</translation>
    </message>
</context>
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>The source folder contains no image files.</translation>
    </message>
    <message>
        <source>Ordner konnte nicht angelegt werden:</source>
        <translation>Folder could not be created:</translation>
    </message>
    <message>
        <source>Datei konnte nicht kopiert werden:</source>
        <translation>File could not be copied:</translation>
    </message>
    <message>
        <source>Originaldatei wurde nicht gelöscht:</source>
        <translation>Original file was not deleted:</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Batch processing</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Source folder:</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Chooses the folder holding the image files.</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Grouping:</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>How the images are grouped into series.</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Automatic grouping</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Single images</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>Groups of 2 images</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>Groups of 3 images</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>Groups of 4 images</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>Groups of 5 images</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>Groups of 6 images</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>Groups of 7 images</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>Groups of 8 images</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>Groups of 9 images</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Include subfolders</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Also searches every subfolder of the source folder.</translation>
    </message>
    <message>
        <source>Ausgabedaten</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Zielordner:</source>
        <translation>Target folder:</translation>
    </message>
    <message>
        <source>Tooltip Ausgabepfad auswählen</source>
        <translation>Chooses the target folder of the results.</translation>
    </message>
    <message>
        <source>Zielformat:</source>
        <translation>Target format:</translation>
    </message>
    <message>
        <source>Speicherformat wählen</source>
        <translation>The file format of the results.</translation>
    </message>
    <message>
        <source>Dateien auf Festplatte umsortieren</source>
        <translation>Re-sort files on disk</translation>
    </message>
    <message>
        <source>tooltip Dateien auf Festplatte umsortieren</source>
        <translation>Copies the image files of the active series into the target folder under new names instead of computing them.</translation>
    </message>
    <message>
        <source>Namensmaske:</source>
        <translation>Name mask:</translation>
    </message>
    <message>
        <source>tooltip Namensmaske LineEdit</source>
        <translation>The name mask: the first run of # stands for the series number, the second for the image number.</translation>
    </message>
    <message>
        <source>Tooltip RenameMask Reset Button</source>
        <translation>Empties the name mask.</translation>
    </message>
    <message>
        <source>Tooltip RenameMask Default Button</source>
        <translation>Sets the default mask &quot;Name_###_##&quot;.</translation>
    </message>
    <message>
        <source>Originaldateien löschen</source>
        <translation>Delete original files</translation>
    </message>
    <message>
        <source>tooltip Originaldateien löschen</source>
        <translation>Deletes each original file once its copy has been written completely.</translation>
    </message>
    <message>
        <source>Unterverzeichnis pro Sequenz anlegen</source>
        <translation>Create a subfolder per series</translation>
    </message>
    <message>
        <source>tooltip Unterverzeichnis anlegen</source>
        <translation>Creates a subfolder of its own for each series in the target folder.</translation>
    </message>
    <message>
        <source>Verarbeitung</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-degree panorama mode</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Treats the image as a full panorama whose edges join up.</translation>
    </message>
    <message>
        <source>automatische Bildoptimierung</source>
        <translation>Automatic image optimization</translation>
    </message>
    <message>
        <source>tooltip automatische Bildoptimierung</source>
        <translation>Optimizes each result automatically.</translation>
    </message>
    <message>
        <source>HDR Voreinstellung:</source>
        <translation>HDR preset:</translation>
    </message>
    <message>
        <source>Batch HDR Preset</source>
        <translation>The HDR method each series is merged with.</translation>
    </message>
    <message>
        <source>PP Voreinstellung Ostrel:</source>
        <translation>Post-processing preset:</translation>
    </message>
    <message>
        <source>Batch PostProcessing Preset</source>
        <translation>The preset each result is post-processed with.</translation>
    </message>
    <message>
        <source>Batch Belichtungsreihenbereich</source>
        <translation>The exposure series found; a series&apos; context menu regroups its images.</translation>
    </message>
    <message>
        <source>Button alle Reihen aktivieren</source>
        <translation>Activate all series</translation>
    </message>
    <message>
        <source>alle Reihen aktivieren</source>
        <translation>Activates every visible series.</translation>
    </message>
    <message>
        <source>Button alle Reihen deaktivieren</source>
        <translation>Deactivate all series</translation>
    </message>
    <message>
        <source>alle Reihen deaktivieren</source>
        <translation>Deactivates every visible series.</translation>
    </message>
    <message>
        <source>Button 1-Bild Reihen entfernen</source>
        <translation>Remove 1-image series</translation>
    </message>
    <message>
        <source>1-Bild Reihen entfernen</source>
        <translation>Hides every series that holds only one image.</translation>
    </message>
    <message>
        <source>Stapelverarbeitung auf Standardwerte zurücksetzen</source>
        <translation>Resets batch processing to its defaults.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Stapelverarbeitung Abbrechen</source>
        <translation>Closes batch processing.</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stapelverarbeitung starten</source>
        <translation>Computes and saves every active series.</translation>
    </message>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Closes the image data browser.</translation>
    </message>
    <message>
        <source>Bilddaten-Browser</source>
        <translation>Image data browser</translation>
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
        <translation>TIFF 32-bit (*.tif32)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable float map 32-bit (*.pfm)</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-bit (*.tiff)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16-bit (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>JPEG 16-bit (*.jp2)</translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Choose source folder</translation>
    </message>
    <message>
        <source>Zielpfad auswählen</source>
        <translation>Choose target folder</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext ostrel</source>
        <translation>&lt;p&gt;&lt;b&gt;Image data browser:&lt;/b&gt; choose a folder; its images are grouped into exposure series. A double click on a series&apos; preview or &quot;Open as project&quot; loads it as the current exposure series.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRBatchWindow Infotext ostrel</source>
        <translation>&lt;p&gt;&lt;b&gt;Batch processing:&lt;/b&gt; choose a source folder; its images are grouped into exposure series. Adjust the series through their context menu, choose the target folder, the format and the presets and start the calculation. One result file is written for every active series.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Please choose a valid source and target folder...</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Batch Dateisortierung wurde aktiviert.</source>
        <translation>File re-sorting is on: &quot;Start&quot; computes nothing but copies the image files of every active series into the target folder under new names.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Searching the source folder for files.</translation>
    </message>
    <message>
        <source>Order wird nach Belichtungsreihen durchsucht...</source>
        <translation>Searching the folder for exposure series...</translation>
    </message>
    <message>
        <source>Previews der gefundenen Belichtungsreihen werden erzeugt...</source>
        <translation>Creating previews of the exposure series found...</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Image search finished</translation>
    </message>
    <message>
        <source>Belichtungsreihen anpassen oder Berechnung starten</source>
        <translation>Adjust the exposure series or start the calculation</translation>
    </message>
    <message>
        <source>starte...</source>
        <translation>starting...</translation>
    </message>
    <message>
        <source>Progress Stapelverarbeitung starten</source>
        <translation>Starting batch processing</translation>
    </message>
    <message>
        <source>Kopiert: %1, gelöscht: %2, fehlgeschlagen: %3, übersprungen: %4</source>
        <translation>Copied: %1, deleted: %2, failed: %3, skipped: %4</translation>
    </message>
    <message>
        <source>Kopiert: %1 nach %2</source>
        <translation>Copied: %1 to %2</translation>
    </message>
    <message>
        <source>Gelöscht: %1</source>
        <translation>Deleted: %1</translation>
    </message>
    <message>
        <source>Dateien werden umsortiert...</source>
        <translation>Re-sorting the files...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung läuft...</source>
        <translation>Batch processing is running...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung abgebrochen.</source>
        <translation>Batch processing canceled.</translation>
    </message>
    <message>
        <source>Übersprungene Dateien: %1</source>
        <translation>Skipped files: %1</translation>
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
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Ends the benchmark and closes the window.</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Weighting presets</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>Sets how strongly each image of the exposure series contributes to the HDR image.</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Includes this image in the calculation or leaves it out.</translation>
    </message>
    <message>
        <source>HDRExposureDockWidget ostrel</source>
        <translation>Exposure series</translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation>
            <numerusform>Exposure series with %n image</numerusform>
            <numerusform>Exposure series with %n images</numerusform>
        </translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>Congruence</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>Luminance and congruence</translation>
    </message>
</context>
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>An image of the exposure series with its exposure value.</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>This image&apos;s weighting: bright areas contribute more to the HDR image.</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation>Synthetic</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>An image calculated from the reference image with a changed exposure value.</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Remove image</translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation>Global weight</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation>How strongly this image contributes to the HDR image overall.</translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation>Exposure value</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>This image&apos;s exposure value in stops (EV).</translation>
    </message>
</context>
<context>
    <name>HDRGradientWindow</name>
    <message>
        <source>Select a Gradient Preset</source>
        <translation>Select a gradient preset</translation>
    </message>
    <message>
        <source>Tooltip GradientButtonPreset auswählen</source>
        <translation>Applies this gradient preset.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Close window</translation>
    </message>
</context>
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Shows the brightness distribution.</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Shows the red channel distribution.</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Shows the green channel distribution.</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Shows the blue channel distribution.</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>cumulative</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Shows the values summed from dark to bright.</translation>
    </message>
</context>
<context>
    <name>HDRHistoryView</name>
    <message>
        <source>History Viewer</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tooltip Histoyview ImageButton</source>
        <translation>Shows the recently opened images.</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>tooltip Histoyview ProjectButton</source>
        <translation>Shows the recently opened projects.</translation>
    </message>
    <message>
        <source>Tooltip History Daysback</source>
        <translation>How far back the history goes.</translation>
    </message>
    <message>
        <source>History löschen</source>
        <translation>Clear history</translation>
    </message>
    <message>
        <source>tooltip History löschen</source>
        <translation>Deletes all history entries.</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>tooltip History automatisch</source>
        <translation>Shows the history when the program starts.</translation>
    </message>
    <message>
        <source>History Exit</source>
        <translation>Close history</translation>
    </message>
    <message>
        <source>tooltip Historyview verlassen</source>
        <translation>Closes the history.</translation>
    </message>
    <message>
        <source>heute</source>
        <translation>today</translation>
    </message>
    <message>
        <source>1 Woche</source>
        <translation>1 week</translation>
    </message>
    <message>
        <source>1 Monat</source>
        <translation>1 month</translation>
    </message>
    <message>
        <source>3 Monate</source>
        <translation>3 months</translation>
    </message>
    <message>
        <source>1 Jahr</source>
        <translation>1 year</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>History löschen?</source>
        <translation>Clear history?</translation>
    </message>
    <message>
        <source>Wollen Sie alle History Einträge endgültig löschen?</source>
        <translation>Do you want to delete all history entries permanently?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>keine Einträge gefunden</source>
        <translation>no entries found</translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>Megapixels</translation>
    </message>
    <message>
        <source>Kameradaten</source>
        <translation>Camera data</translation>
    </message>
    <message>
        <source>Hinzugefügt</source>
        <translation>Added</translation>
    </message>
</context>
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Zoomfaktor</source>
        <translation>Zoom factor</translation>
    </message>
    <message>
        <source>SPEICHERN</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation>Preview mode on/off</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation>fit to window</translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation>Show/hide additional functions</translation>
    </message>
    <message>
        <source>Belichtungsreihe zuschneiden</source>
        <translation>Crop exposure series</translation>
    </message>
    <message>
        <source>horizontal spiegeln COLOR SILVER</source>
        <translation>flip horizontally</translation>
    </message>
    <message>
        <source>vertikal spiegeln COLOR SILVER</source>
        <translation>flip vertically</translation>
    </message>
    <message>
        <source>90 Grad nach links drehen COLOR SILVER</source>
        <translation>rotate 90 degrees left</translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen COLOR SILVER</source>
        <translation>rotate 90 degrees right</translation>
    </message>
</context>
<context>
    <name>HDRInfoDialog</name>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation>Saving depth map</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Save mask</translation>
    </message>
    <message>
        <source>Maske wird gespeichert</source>
        <translation>Saving mask</translation>
    </message>
    <message>
        <source>MyImage</source>
        <translation>My image</translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation>Not enough RAM available for saving.</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Start page</translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation>Open project...</translation>
    </message>
    <message>
        <source>Beispiel laden</source>
        <translation>Load example</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Projekt speichern unter...</source>
        <translation>Save project as...</translation>
    </message>
    <message>
        <source>ostrel vantix Einzelbild laden...</source>
        <translation>Load image...</translation>
    </message>
    <message>
        <source>Bilddaten-Browser...</source>
        <translation>Image data browser...</translation>
    </message>
    <message>
        <source>History anzeigen...</source>
        <translation>Show history...</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation>Save result image...</translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation>Print result image...</translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der &apos;vantix&apos;-Produktfamilie.</source>
        <translation>Sends the current image to the selected application of the Tavorin product family.</translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der &apos;vantix&apos;-Produktfamilie für die Übertragung.</source>
        <translation>Choose an application of the Tavorin product family to send to.</translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation>Open result image externally</translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation>Set undo point</translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation>Restore undo point</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation>Image sequence player</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama viewer</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Compare window</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW adjustment</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tone mapping/Post-processing</translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation>Reset windows</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>OSTREL Vantix Homepage</source>
        <translation>Tavorin Vantix on the web</translation>
    </message>
    <message>
        <source>Bestellen</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Updateprüfung</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Über Ostrel Vantix...</source>
        <translation>About Tavorin Vantix...</translation>
    </message>
    <message>
        <source>Shortcut Window...</source>
        <translation>Keyboard shortcuts...</translation>
    </message>
    <message>
        <source>Rawformat Window...</source>
        <translation>RAW formats...</translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation>Information window</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>Exif</translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Show/hide interface</translation>
    </message>
    <message>
        <source>StyleSheet %1</source>
        <translation>Style %1</translation>
    </message>
    <message>
        <source>StyleSheet free</source>
        <translation>Custom style</translation>
    </message>
    <message>
        <source>Fontsize %1</source>
        <translation>Font size %1</translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation>Import add-on</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Remove add-on</translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation>Add-on information</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Addons</source>
        <translation>Add-ons</translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation>Image functions</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Ostrel-Vantix Projektdatei</source>
        <translation>Tavorin Vantix project file</translation>
    </message>
    <message>
        <source>%1-Bit</source>
        <translation>%1-bit</translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation>Automatically saved project</translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation>An automatically saved project was found. Do you want to load it?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</source>
        <translation>Not enough memory available for saving.</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>File error:</translation>
    </message>
    <message>
        <source>konnte nicht erstellt werden</source>
        <translation>could not be created</translation>
    </message>
    <message>
        <source>wird als 8-Bit .tif gespeichert.</source>
        <translation>is saved as 8-bit .tif.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .png gespeichert.</source>
        <translation>is saved as 8-bit .png.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .jpg gespeichert.</source>
        <translation>is saved as 8-bit .jpg.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .tiff gespeichert.</source>
        <translation>is saved as 16-bit .tiff.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .png gespeichert.</source>
        <translation>is saved as 16-bit .png.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .jp2 gespeichert.</source>
        <translation>is saved as 16-bit .jp2.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .ppm gespeichert.</source>
        <translation>is saved as 16-bit .ppm.</translation>
    </message>
    <message>
        <source>wird als HDR .hdr gespeichert.</source>
        <translation>is saved as HDR .hdr.</translation>
    </message>
    <message>
        <source>wird als OpenEXR .exr gespeichert.</source>
        <translation>is saved as OpenEXR .exr.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .tif32 gespeichert.</source>
        <translation>is saved as 32-bit .tif32.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .pfm gespeichert.</source>
        <translation>is saved as 32-bit .pfm.</translation>
    </message>
    <message>
        <source>Speichern erfolgreich</source>
        <translation>Saved successfully</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</source>
        <translation>Not enough memory available for cropping.</translation>
    </message>
    <message>
        <source>Dieses Addon enthält unzulässige Ordner- oder Dateinamen und wurde nicht importiert.</source>
        <translation>This add-on contains invalid folder or file names and was not imported.</translation>
    </message>
    <message>
        <source>Dieses Addon ist nicht kompatibel zu</source>
        <translation>This add-on is not compatible with</translation>
    </message>
    <message>
        <source>Dieses Addon benötigt mindestens die Programmversion</source>
        <translation>This add-on needs at least program version</translation>
    </message>
    <message>
        <source>Ihre Programmversion ist</source>
        <translation>Your program version is</translation>
    </message>
    <message>
        <source>Die XML-Datei des Addons fehlt:</source>
        <translation>The add-on&apos;s XML file is missing:</translation>
    </message>
    <message>
        <source>Diese Datei liegt nicht im Ordner des Addons:</source>
        <translation>This file is not in the add-on&apos;s folder:</translation>
    </message>
    <message>
        <source>nicht im Ordner des Addons:</source>
        <translation>not in the add-on&apos;s folder:</translation>
    </message>
    <message>
        <source>Ziel außerhalb des Addon-Ordners:</source>
        <translation>Target outside the add-on folder:</translation>
    </message>
    <message>
        <source>Die Liste der installierten Dateien konnte nicht geschrieben werden.</source>
        <translation>The list of installed files could not be written.</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig importiert werden.</source>
        <translation>The add-on could not be imported completely.</translation>
    </message>
    <message>
        <source>Addon importiert</source>
        <translation>Add-on imported</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich importiert.</source>
        <translation>The add-on was imported successfully.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich:</source>
        <translation>RESTART required:</translation>
    </message>
    <message>
        <source>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</source>
        <translation>To use the add-on, please close the program and start it again.</translation>
    </message>
    <message>
        <source>Es konnten keine importierten Addons gefunden werden.</source>
        <translation>No imported add-ons were found.</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>deaktiviert</source>
        <translation>deactivated</translation>
    </message>
    <message>
        <source>erfordert</source>
        <translation>requires</translation>
    </message>
    <message>
        <source>veränderte Dateien wurden festgestellt.</source>
        <translation>changed files were detected.</translation>
    </message>
    <message>
        <source>Addon</source>
        <translation>Add-on</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich</source>
        <translation>RESTART required</translation>
    </message>
    <message>
        <source>Aktivierung</source>
        <translation>Activation</translation>
    </message>
    <message>
        <source>Deaktivierung</source>
        <translation>Deactivation</translation>
    </message>
    <message>
        <source>Addon Information</source>
        <translation>Add-on information</translation>
    </message>
    <message>
        <source>Wollen Sie das Addon wirklich entfernen?</source>
        <translation>Do you really want to remove the add-on?</translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig entfernt werden. Nicht gelöscht:</source>
        <translation>The add-on could not be removed completely. Not deleted:</translation>
    </message>
    <message>
        <source>Addon entfernt</source>
        <translation>Add-on removed</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich entfernt.</source>
        <translation>The add-on was removed successfully.</translation>
    </message>
    <message>
        <source>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</source>
        <translation>This extension takes effect the next time the main application starts.</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>Bilddaten werden gespiegelt</source>
        <translation>Flipping image data</translation>
    </message>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Rotating image data</translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation>HDR algorithms</translation>
    </message>
    <message>
        <source>ostrel vantix Einzelbild laden</source>
        <translation>Load image</translation>
    </message>
    <message>
        <source>Bildsequenz laden</source>
        <translation>Load image sequence</translation>
    </message>
    <message>
        <source>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</source>
        <translation>The image size cannot be changed in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</source>
        <translation>New image data cannot be loaded in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</source>
        <translation>Batch processing cannot be started in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</source>
        <translation>Image browsers cannot be used in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</source>
        <translation>Image data from the filter plug-in cannot be loaded in stand-alone mode. Please close stand-alone mode.</translation>
    </message>
    <message>
        <source>Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt werden.</source>
        <translation>In filter plug-in mode, image data can only be sent to the filter plug-in.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation>Loading refused</translation>
    </message>
    <message>
        <source>Während einer Berechnung können keine neue Bilddaten geladen werden.</source>
        <translation>No new image data can be loaded during a calculation.</translation>
    </message>
    <message>
        <source>Bitte nur eine Datei einladen.</source>
        <translation>Please load only one file.</translation>
    </message>
    <message>
        <source>Bilder oder Projedateien laden.</source>
        <translation>Load images or project files.</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expert mode</translation>
    </message>
    <message>
        <source>Voreinstellungen Title FAMILY_OSTREL</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Calculating post-processing</translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation>Project files incomplete.</translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation>Project files are not compatible.</translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation>Recovering undo data</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Load project</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>My project</translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation>Project cannot be overwritten</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation>Example projects cannot be overwritten.</translation>
    </message>
    <message>
        <source>Kuvendatei</source>
        <translation>Curve file</translation>
    </message>
    <message>
        <source>Kein Ergebnisbild zum Speichern vorhanden.</source>
        <translation>There is no result image to save.</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation>Save result image</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation>Preview mode! Recalculate before sending?</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation>Preview mode! Recalculate?</translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation>Preparing to save.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation>Not enough memory available.</translation>
    </message>
    <message>
        <source>Der Drucker konnte nicht gestartet werden.</source>
        <translation>The printer could not be started.</translation>
    </message>
    <message>
        <source>Beim Drucken ist ein Fehler aufgetreten.</source>
        <translation>An error occurred while printing.</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Load image</translation>
    </message>
    <message>
        <source>Kurvendatei einladen</source>
        <translation>Load curve file</translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation>Save curve file</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Export exposure series</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird erzeugt.</source>
        <translation>Creating exposure series.</translation>
    </message>
    <message>
        <source>Automatisch öffnen</source>
        <translation>Open automatically</translation>
    </message>
    <message>
        <source>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</source>
        <translation>Should the created exposure series be opened in your external editor?</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird exportiert.</source>
        <translation>Exporting exposure series.</translation>
    </message>
    <message>
        <source>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst</source>
        <translation>The selected area is below the minimum size. The area is adjusted</translation>
    </message>
    <message>
        <source>Bilddaten werden zugeschnitten</source>
        <translation>Cropping image data</translation>
    </message>
    <message>
        <source>HomepageURL OSTREL NORMAL</source>
        <translation>tavorin-vantix</translation>
    </message>
    <message>
        <source>Wollen Sie Ihre aktuellen Bearbeitungsstand verwerfen?</source>
        <translation>Do you want to discard your current edits?</translation>
    </message>
    <message>
        <source>Textur als Bilddatei speichern</source>
        <translation>Save texture as image file</translation>
    </message>
    <message>
        <source>Texturdatenbank speichern</source>
        <translation>Save texture database</translation>
    </message>
    <message>
        <source>Texture Database (*.tdb)</source>
        <translation>Texture database (*.tdb)</translation>
    </message>
    <message>
        <source>Texturdatenbank einladen</source>
        <translation>Load texture database</translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation>Undo storage space</translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation>Only little space is left for further undo points. Do you want the undo points to be cleaned up automatically?</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation>Exif information</translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation>HDR histogram</translation>
    </message>
    <message>
        <source>Der Verlauf konnte nicht gespeichert werden: %1</source>
        <translation>The history could not be saved: %1</translation>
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
        <translation>A new version is available</translation>
    </message>
    <message>
        <source>Zum Download bitte den Link anklicken</source>
        <translation>Please click the link to download it</translation>
    </message>
    <message>
        <source>Update-Information</source>
        <translation>Update information</translation>
    </message>
    <message>
        <source>Sie benutze die aktuelle Version</source>
        <translation>You are using the current version</translation>
    </message>
    <message>
        <source>Diese Installation kann keine JPEG-Dateien schreiben. Die Animation kann nicht erstellt werden.</source>
        <translation>This installation cannot write JPEG files. The animation cannot be created.</translation>
    </message>
    <message>
        <source>Video speichern</source>
        <translation>Save video</translation>
    </message>
    <message>
        <source>Das Video konnte nicht erstellt werden.</source>
        <translation>The video could not be created.</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>Erstellt mit</source>
        <translation>Created with</translation>
    </message>
    <message>
        <source>Die Web-Animation konnte nicht erstellt werden.</source>
        <translation>The web animation could not be created.</translation>
    </message>
    <message>
        <source>Das Plugin hat keinen Exportordner genannt. Das Ergebnisbild wurde nicht zurückgegeben.</source>
        <translation>The plug-in named no export folder. The result image was not handed back.</translation>
    </message>
    <message>
        <source>Das Plugin erwartet die Datei &quot;%1&quot; in einem Format, das nicht geschrieben werden kann. Das Ergebnisbild wurde nicht zurückgegeben.</source>
        <translation>The plug-in expects the file &quot;%1&quot; in a format that cannot be written. The result image was not handed back.</translation>
    </message>
    <message>
        <source>Der Exportordner &quot;%1&quot; kann nicht verwendet werden: %2</source>
        <translation>The export folder &quot;%1&quot; cannot be used: %2</translation>
    </message>
    <message>
        <source>Das Ergebnisbild konnte nicht geschrieben werden. Es wurde nicht zurückgegeben.</source>
        <translation>The result image could not be written. It was not handed back.</translation>
    </message>
    <message>
        <source>Das Ergebnisbild konnte nicht geschrieben werden. Es wurde kein Programm gestartet.</source>
        <translation>The result image could not be written. No program was started.</translation>
    </message>
    <message>
        <source>Das Programm &quot;%1&quot; konnte nicht gestartet werden.</source>
        <translation>The program &quot;%1&quot; could not be started.</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Export not possible</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht exportiert werden.</source>
        <translation>Example projects cannot be exported.</translation>
    </message>
    <message>
        <source>Neuigkeiten</source>
        <translation>News</translation>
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
        <translation>The file could not be read</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für das Stacking-Ergebnisbild</source>
        <translation>Not enough memory for the stacked result image</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Bildverrechnung</source>
        <translation>Not enough memory for the image calculation</translation>
    </message>
    <message>
        <source>Die Bildgröße weicht vom ersten Bild ab</source>
        <translation>The image size differs from that of the first image</translation>
    </message>
    <message>
        <source>Bildsequenz stapeln…</source>
        <translation>Stack image sequence…</translation>
    </message>
    <message>
        <source>DARKframes auswählen</source>
        <translation>Select dark frames</translation>
    </message>
    <message>
        <source>FLATframes auswählen</source>
        <translation>Select flat frames</translation>
    </message>
    <message>
        <source>LIGHTframes auswählen</source>
        <translation>Select light frames</translation>
    </message>
    <message>
        <source>gestapeltes Bild speichern</source>
        <translation>Save stacked image</translation>
    </message>
    <message>
        <source>Das gestapelte Bild konnte nicht gespeichert werden.</source>
        <translation>The stacked image could not be saved.</translation>
    </message>
    <message>
        <source>Gestapeltes Bild einladen</source>
        <translation>Load stacked image</translation>
    </message>
    <message>
        <source>Wollen Sie das gestapelte Ergebnisbild einladen?</source>
        <translation>Do you want to load the stacked result image?</translation>
    </message>
    <message>
        <source>Stapelverarbeitung…</source>
        <translation>Batch processing…</translation>
    </message>
    <message>
        <source>Stapelverarbeitung 32-Bit HDR…</source>
        <translation>Batch processing 32-bit HDR…</translation>
    </message>
    <message>
        <source>Es ist kein Update-Server eingestellt: es wurde nicht nach einer neuen Version gesucht.</source>
        <translation>No update server is set: no check for a new version was made.</translation>
    </message>
    <message>
        <source>Der Update-Server war nicht erreichbar: es konnte nicht nach einer neuen Version gesucht werden.</source>
        <translation>The update server could not be reached: no check for a new version could be made.</translation>
    </message>
    <message>
        <source>Es konnte kein gestapeltes Bild erzeugt werden.</source>
        <translation>No stacked image could be created.</translation>
    </message>
</context>
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>HDR Methode</source>
        <translation>HDR method</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>How the exposure series is merged into an HDR image.</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>The kind of scene the images are weighted for.</translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation>Discrete fusion (standard)</translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation>Integral fusion (ultra HDR)</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>The method used to merge the images.</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Removes ghosts caused by movement between the shots.</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>local motion detection</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Detects movement area by area instead of across the whole image.</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>What moves in the scene.</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>How strongly ghosts are removed.</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>How sharp the edges of corrected areas are.</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>For panoramas: movement at the image edges is treated differently.</translation>
    </message>
    <message>
        <source>Tiefenkarte</source>
        <translation>Depth map</translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation>Invert depth map</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Swaps near and far areas of the depth map.</translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation>Depth map smoothing</translation>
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
        <translation>How strongly the depth map is smoothed.</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Saves the depth map as an image file.</translation>
    </message>
    <message>
        <source>HDR-Dynamik</source>
        <translation>HDR dynamic range</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>How strongly the HDR image&apos;s dynamic range is compressed.</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>The dynamic range of the HDR image.</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>The measured dynamic range in stops.</translation>
    </message>
    <message>
        <source>Dynamik: nur im Vollbild-Modus</source>
        <translation>Dynamic range: full-size mode only</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>HDR-Dynamik Optimierung</source>
        <translation>HDR dynamic range optimization</translation>
    </message>
    <message>
        <source>Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</source>
        <translation>It is recommended to run the HDR dynamic range optimization in preview mode. Should preview mode be switched on for now?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation>Switch on automatic ghost removal?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation>Do you really want to delete the current weights and switch on automatic ghost removal?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation>Switch off automatic ghost removal?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation>Do you really want to delete the current weights and switch off ghost removal?</translation>
    </message>
    <message>
        <source>HDROperatorDockWidget ostrel</source>
        <translation>HDR merge</translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation>HDR presets</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Ready-made settings for the HDR merge.</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>How softly the weightings blend into each other.</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>individuell</source>
        <translation>individual</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export -&gt; Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Finishes editing and hands the image to Lightroom.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Finishes editing and hands the image to Photoshop.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Finishes editing and hands the image to Photoshop Elements.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Cancels the hand-over.</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>Calculates the HDR image with 32-bit precision.</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>Calculates the HDR image with 64-bit precision.</translation>
    </message>
    <message>
        <source>Metrik: Tageslicht</source>
        <translation>Metric: daylight</translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation>Metric: landscape</translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation>Metric: blue hour</translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation>Metric: architecture</translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation>Metric: interior</translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation>Metric: night shot</translation>
    </message>
    <message>
        <source>Metrik: Innen &amp; Außen</source>
        <translation>Metric: indoor &amp; outdoor</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landscape/sky</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Streets/buildings</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>People/animals</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sports cars/fire</translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation>Compressed</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Dynamic range with high contrast.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Balanced dynamic range.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Strongly compressed dynamic range.</translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation>Entropy – sharp</translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation>Entropy – normal</translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation>Entropy – soft</translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation>Entropy – very soft</translation>
    </message>
    <message>
        <source>HDR Preset LumDist scharf</source>
        <translation>Luminance distance – sharp</translation>
    </message>
    <message>
        <source>HDR Preset LumDist normal</source>
        <translation>Luminance distance – normal</translation>
    </message>
    <message>
        <source>HDR Preset LumDist weich</source>
        <translation>Luminance distance – soft</translation>
    </message>
    <message>
        <source>HDR Preset LumDist sehr weich</source>
        <translation>Luminance distance – very soft</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix scharf</source>
        <translation>Color mix – sharp</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix weich</source>
        <translation>Color mix – soft</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix sehr weich</source>
        <translation>Color mix – very soft</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr scharf</source>
        <translation>Luminance entropy – sharp</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr weich</source>
        <translation>Luminance entropy – soft</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr sehr weich</source>
        <translation>Luminance entropy – very soft</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB scharf</source>
        <translation>Luminance RGB – sharp</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB weich</source>
        <translation>Luminance RGB – soft</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB sehr weich</source>
        <translation>Luminance RGB – very soft</translation>
    </message>
    <message>
        <source>HDR Preset linLum scharf</source>
        <translation>Linear luminance – sharp</translation>
    </message>
    <message>
        <source>HDR Preset linLum weich</source>
        <translation>Linear luminance – soft</translation>
    </message>
    <message>
        <source>HDR Preset linLum sehr weich</source>
        <translation>Linear luminance – very soft</translation>
    </message>
    <message>
        <source>HDR Preset logLum scharf</source>
        <translation>Logarithmic luminance – sharp</translation>
    </message>
    <message>
        <source>HDR Preset logLum weich</source>
        <translation>Logarithmic luminance – soft</translation>
    </message>
    <message>
        <source>HDR Preset logLum sehr weich</source>
        <translation>Logarithmic luminance – very soft</translation>
    </message>
    <message>
        <source>HDR Preset quadLum scharf</source>
        <translation>Quadratic luminance – sharp</translation>
    </message>
    <message>
        <source>HDR Preset quadLum weich</source>
        <translation>Quadratic luminance – soft</translation>
    </message>
    <message>
        <source>HDR Preset quadLum sehr weich</source>
        <translation>Quadratic luminance – very soft</translation>
    </message>
    <message>
        <source>HDR Preset Sat scharf</source>
        <translation>Saturation – sharp</translation>
    </message>
    <message>
        <source>HDR Preset Sat weich</source>
        <translation>Saturation – soft</translation>
    </message>
    <message>
        <source>HDR Preset Sat sehr weich</source>
        <translation>Saturation – very soft</translation>
    </message>
    <message>
        <source>HDR Preset absDist scharf</source>
        <translation>Absolute distance – sharp</translation>
    </message>
    <message>
        <source>HDR Preset absDist normal</source>
        <translation>Absolute distance – normal</translation>
    </message>
    <message>
        <source>HDR Preset absDist weich</source>
        <translation>Absolute distance – soft</translation>
    </message>
    <message>
        <source>HDR Preset absDist sehr weich</source>
        <translation>Absolute distance – very soft</translation>
    </message>
    <message>
        <source>HDR Preset Detail scharf</source>
        <translation>Detail – sharp</translation>
    </message>
    <message>
        <source>HDR Preset Detail weich</source>
        <translation>Detail – soft</translation>
    </message>
    <message>
        <source>HDR Preset Detail sehr weich</source>
        <translation>Detail – very soft</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail scharf</source>
        <translation>RGB detail – sharp</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail weich</source>
        <translation>RGB detail – soft</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail sehr weich</source>
        <translation>RGB detail – very soft</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist scharf</source>
        <translation>RGB absolute distance – sharp</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist normal</source>
        <translation>RGB absolute distance – normal</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist weich</source>
        <translation>RGB absolute distance – soft</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist sehr weich</source>
        <translation>RGB absolute distance – very soft</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie scharf</source>
        <translation>Maximum entropy – sharp</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie normal</source>
        <translation>Maximum entropy – normal</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie weich</source>
        <translation>Maximum entropy – soft</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie sehr weich</source>
        <translation>Maximum entropy – very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE scharf</source>
        <translation>Focus stack MSE – sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE weich</source>
        <translation>Focus stack MSE – soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE sehr weich</source>
        <translation>Focus stack MSE – very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE scharf</source>
        <translation>Focus stack MCE – sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE weich</source>
        <translation>Focus stack MCE – soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE sehr weich</source>
        <translation>Focus stack MCE – very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE scharf</source>
        <translation>Focus stack PMSE – sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE weich</source>
        <translation>Focus stack PMSE – soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE sehr weich</source>
        <translation>Focus stack PMSE – very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE scharf</source>
        <translation>Focus stack PMCE – sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE weich</source>
        <translation>Focus stack PMCE – soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE sehr weich</source>
        <translation>Focus stack PMCE – very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB scharf</source>
        <translation>Focus stack RGB – sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB weich</source>
        <translation>Focus stack RGB – soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB sehr weich</source>
        <translation>Focus stack RGB – very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar scharf</source>
        <translation>Focus stack variance – sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar weich</source>
        <translation>Focus stack variance – soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar sehr weich</source>
        <translation>Focus stack variance – very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin scharf</source>
        <translation>Focus stack linear – sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin weich</source>
        <translation>Focus stack linear – soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin sehr weich</source>
        <translation>Focus stack linear – very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum scharf</source>
        <translation>Focus stack luminance – sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum weich</source>
        <translation>Focus stack luminance – soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum sehr weich</source>
        <translation>Focus stack luminance – very soft</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian scharf</source>
        <translation>Remove details (median) – sharp</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian normal</source>
        <translation>Remove details (median) – normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian weich</source>
        <translation>Remove details (median) – soft</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM scharf</source>
        <translation>Reveal details (luminance) – sharp</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM normal</source>
        <translation>Reveal details (luminance) – normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM weich</source>
        <translation>Reveal details (luminance) – soft</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation>very soft</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation>Average</translation>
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
        <translation>Halo adjustment</translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation>Night-day</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRaverage</source>
        <translation>Average: a method of merging the exposure series into an HDR image.</translation>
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
        <translation>Settings</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Speicherformate</source>
        <translation>File formats</translation>
    </message>
    <message>
        <source>Automatiken</source>
        <translation>Automatic functions</translation>
    </message>
    <message>
        <source>Standardpfade</source>
        <translation>Default folders</translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation>Gamma options</translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation>HDR gamma value</translation>
    </message>
    <message>
        <source>Wird nur bei Fließkomma-Bildformaten genutzt.</source>
        <translation>Only used for floating-point image formats.</translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation>HDR gamma in the image view</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation>Display language</translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation>Requires a restart of the program.</translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation>GPU acceleration</translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation>Use OpenCL</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Tooltips</translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation>Show tooltips</translation>
    </message>
    <message>
        <source>Fortschrittsanzeige</source>
        <translation>Progress display</translation>
    </message>
    <message>
        <source>Fortschrittsbalken:</source>
        <translation>Progress bar:</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation>Undo storage</translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation>Save undo levels in projects</translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation>maximum undo levels</translation>
    </message>
    <message>
        <source>beliebig</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation>minimum free disk space</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Preview size</translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation>Preview size</translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation>1:1 pixels</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>Megapixels</translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation>External programs</translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation>Export format:</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-bit (*.tiff)</translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation>Save export files in the original folder</translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation>File prefix:</translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation>File suffix:</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation>small file</translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation>Optimized JPEG</translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation>Save progressive JPEG</translation>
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
        <translation>Interlaced</translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation>Primary display</translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation>First image shown:</translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation>HDR image</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tone mapping/Post-processing</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>English GB</source>
        <translation>English (UK)</translation>
    </message>
    <message>
        <source>Messagebox Erfordert einen Neustart des Programms.</source>
        <translation>The new language is shown after the program is restarted.</translation>
    </message>
    <message>
        <source>Das Abschalten der Sicherheitsabfragen ist gefährlich.</source>
        <translation>Switching off confirmations is dangerous.</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Unzulässiger Export exe Pfad gefunden</source>
        <translation>Invalid path of an external program found</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation>Choose program</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm ostrel</source>
        <translation>&lt;h3&gt;Program&lt;/h3&gt;&lt;p&gt;Folders, language, calculation acceleration, progress display, projects and undo storage of Tavorin Vantix.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;A changed language takes effect the next time the program starts.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;h3&gt;File formats&lt;/h3&gt;&lt;p&gt;Quality and compression of the JPEG, TIFF and PNG files the program writes.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;h3&gt;Automatic functions&lt;/h3&gt;&lt;p&gt;What appears first after loading, which questions are asked and when undo points are created by themselves.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>These settings change the calculation of all images.</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Sampling rate</translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation>Smoothing mode</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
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
        <translation>Caution: sampling density level 5</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Caution: sampling density level 6</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden: %1</source>
        <translation>The settings could not be saved: %1</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Single images</translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation>Result images</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Folder where projects are saved and looked for.</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Folder from which exposure series are loaded.</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Folder from which single images are loaded.</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Folder where result images are saved.</translation>
    </message>
    <message>
        <source>PATH_PRESETS</source>
        <translation>Folder of your own presets.</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>The gamma value used to save HDR images in floating-point formats.</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Also applies the HDR gamma value to the image view.</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>Switch OpenCL on/off</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Switch tooltips on or off</translation>
    </message>
    <message>
        <source>ProgressBar Nie</source>
        <translation>never</translation>
    </message>
    <message>
        <source>ProgressBar nach 1/2 Sekunden</source>
        <translation>after 1/2 second</translation>
    </message>
    <message>
        <source>ProgressBar nach 1 Sekunden</source>
        <translation>after 1 second</translation>
    </message>
    <message>
        <source>ProgressBar Immer</source>
        <translation>always</translation>
    </message>
    <message>
        <source>tooltip ProgressBar ComboBox</source>
        <translation>When the progress bar of a calculation appears.</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>How strongly project files are compressed.</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>Saves the undo points with the project.</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>The largest number of undo points kept.</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>Below this free disk space no further undo points are created.</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>The preview shows the image pixel for pixel.</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>The preview is calculated smaller and faster.</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>The size of the preview in megapixels.</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>The file format in which images are handed to external programs.</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Saves exported files next to the original image.</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Enter prefix</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Enter suffix</translation>
    </message>
    <message>
        <source>Suffix Extend on FileExist</source>
        <translation>If the file already exists, a running number is appended.</translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation>Image editor</translation>
    </message>
    <message>
        <source>Bildbearbeiter CS6</source>
        <translation>Image editor CS6</translation>
    </message>
    <message>
        <source>Bildbearbeiter LR4</source>
        <translation>Image editor LR4</translation>
    </message>
    <message>
        <source>Bildbearbeiter ELE11</source>
        <translation>Image editor ELE11</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>Path of the external program.</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>The JPEG quality: higher gives better images and larger files.</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>Saves JPEG files with optimized coding.</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>Saves JPEG files that build up step by step while loading.</translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation>uncompressed</translation>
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
        <translation>The compression for TIFF files.</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>png compress normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>png compress maximal</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Png Compression Type</source>
        <translation>The compression for PNG files.</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>Saves PNG files interlaced.</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>What is shown first after loading.</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation>Confirmations</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation>Always ask for confirmation</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Asks before anything is deleted or discarded.</translation>
    </message>
    <message>
        <source>Informationsdialoge immer anzeigen</source>
        <translation>Always show information dialogs</translation>
    </message>
    <message>
        <source>Tooltip Informationsdialoge CheckBox</source>
        <translation>Shows information windows even when they have appeared before.</translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation>automatic undo points</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation>automatic undo point before RAW development</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Creates an undo point before RAW development.</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation>automatic undo point before the HDR brush</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Creates an undo point before painting with the HDR brush.</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation>automatic undo point before sensor defect correction</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Creates an undo point before sensor defect correction.</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation>automatic undo point before selective painting</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Creates an undo point before selective painting.</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Image preparation</translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation>Show image preparation on import</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>Opens the image preparation window when images are loaded.</translation>
    </message>
    <message>
        <source>Bildspeicherung</source>
        <translation>Image saving</translation>
    </message>
    <message>
        <source>Beim Speichern CropWindow anzeigen</source>
        <translation>Show cropping when saving</translation>
    </message>
    <message>
        <source>Tooltip AutoSaveImageCropWindowCheckBox CheckBox</source>
        <translation>Opens the crop window before saving.</translation>
    </message>
    <message>
        <source>Einstellungen auf Standardwerte zurücksetzen</source>
        <translation>Reset settings to defaults</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>German</translation>
    </message>
    <message>
        <source>English US</source>
        <translation>English (US)</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation>Calculation quality</translation>
    </message>
    <message>
        <source>minimal</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>maximal</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation>Higher quality calculates more precisely and more slowly.</translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation>Superquadric</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>The shape of the filter neighborhood, from round to square.</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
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
        <translation>extreme</translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation>ultimate</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>How densely the image is sampled during the calculation.</translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation>HDR options</translation>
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
        <translation>Quadrilinear</translation>
    </message>
    <message>
        <source>m_pBlurModeComboBox</source>
        <translation>How intermediate values are calculated when smoothing.</translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation>Exposure curve</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Shifts the HDR image&apos;s exposure towards dark or bright.</translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation>Tone mapping options</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>How often the tone mapping is repeated.</translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation>Luminance conversion</translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation>Weights of the color channels when converting to brightness.</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Share of the red channel in the brightness.</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Share of the green channel in the brightness.</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Share of the blue channel in the brightness.</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Applies the settings and closes the window.</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Closes the window without applying the changes.</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Applies the settings; the window stays open.</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>Preview of the filter neighborhood at this quality.</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>Preview of the exposure curve.</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>Color sample image.</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>The sample image converted to brightness.</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama viewer</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Restores the starting view.</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Inverts the vertical drag direction of the mouse.</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Inverts the horizontal drag direction of the mouse.</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Lets the view wander through the panorama by itself.</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Closes the panorama viewer.</translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>eSplGradation custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>Overexposed</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>Underexposed</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>Compress</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>Compress strongly</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>Expand strongly</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>Bright light</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>Deep shadows</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Artistic</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>Inverted</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>Midtones</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>Shadows</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>Extremes</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>Evenly weak</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>Exclude extremes</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>Protect highlights</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>Protect shadows</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>Protect highlights and shadows</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>Centered</translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation>Eyedropper</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Picks the position with a click in the image.</translation>
    </message>
    <message>
        <source>tooltip SplineToClipboard</source>
        <translation>Copies the curve to the clipboard.</translation>
    </message>
    <message>
        <source>tooltip SplineFromClipboard</source>
        <translation>Pastes a curve from the clipboard.</translation>
    </message>
    <message>
        <source>tooltip SaveSpline</source>
        <translation>Saves the curve to a file.</translation>
    </message>
    <message>
        <source>tooltip LoadSpline</source>
        <translation>Loads a curve from a file.</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>m_pFilterAllAct</source>
        <translation>All filters</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Enhance</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>Artistic</translation>
    </message>
    <message>
        <source>m_pFilterMaskAct</source>
        <translation>Masks</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>No filters</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>HDRPostProcessingDockWidget ostrel VERSION_NORMAL</source>
        <translation>Tone mapping and post-processing</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation>Paste geometries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation>Should all geometries from the clipboard be pasted?</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Delete all geometries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation>Should all geometries of this effect be removed?</translation>
    </message>
    <message>
        <source>Finalisieren Ostrel</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Experte Ostrel</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Shows all filters and their controls for free editing.</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Tone mapping</translation>
    </message>
    <message>
        <source>tooltip Tonemapping groupBox</source>
        <translation>The methods that turn the HDR image into a displayable image.</translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation>Post-processing filters</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Filters for color, sharpness, geometry and effects; a double-click adds them.</translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation>selected filters</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>The image&apos;s filters in the order in which they are applied.</translation>
    </message>
    <message>
        <source>alle gewählten Filter aktivieren</source>
        <translation>switch on all selected filters</translation>
    </message>
    <message>
        <source>alle bis zum selektierten Filter einschalten</source>
        <translation>switch on all up to the selected filter</translation>
    </message>
    <message>
        <source>nur selektierten Filter einschalten</source>
        <translation>switch on only the selected filter</translation>
    </message>
    <message>
        <source>alle gewählten Filter deaktivieren</source>
        <translation>switch off all selected filters</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-degree panorama mode</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Treats the image as a full panorama whose edges join up.</translation>
    </message>
    <message>
        <source>Tooltip Radiusanzeige ein/aus</source>
        <translation>Shows the filter&apos;s radius of effect in the image.</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>Tooltip RadarWindow Button</source>
        <translation>Opens the compare window with the loupe&apos;s area.</translation>
    </message>
    <message>
        <source>RadarWindow Button</source>
        <translation>Compare window</translation>
    </message>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>An enlarged area of the result image.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info RAW Message Text</source>
        <translation>The RAW adjustment changes the source images; the post-processing settings are kept.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info SelectivePainter Message Text</source>
        <translation>With the selective brush you paint areas where the post-processing acts more or less strongly.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info StencilPainter Message Text</source>
        <translation>With the stamp you copy image areas to remove sensor spots and blemishes.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info Message Box Title</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vergleichsansicht</source>
        <translation>Compare view</translation>
    </message>
    <message>
        <source>Layer Effekt: </source>
        <translation>Layer effect: </translation>
    </message>
    <message>
        <source>Blendmode Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blendmode Aufhellen</source>
        <translation>Lighten</translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Blendmode Addieren</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Blendmode begrenzt Addieren</source>
        <translation>Limited add</translation>
    </message>
    <message>
        <source>Blendmode Differenz Addieren</source>
        <translation>Add difference</translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation>Double strength</translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation>Cubic</translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation>Euclidean</translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation>Negation</translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation>Inverse add</translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation>Soft light</translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation>Hard light</translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation>Linear light</translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation>Vivid light</translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation>Pin light</translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation>Color dodge</translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation>Color burn</translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation>Linear dodge</translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation>Linear burn</translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation>Reflect</translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation>Expand color</translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation>Compress color</translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation>Hard mix</translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation>Quadratic division</translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation>Phoenix</translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation>Divide</translation>
    </message>
    <message>
        <source>Blendmode tiefe Schatten</source>
        <translation>Deep shadows</translation>
    </message>
    <message>
        <source>Blendmode Schatten dominieren</source>
        <translation>Shadows dominate</translation>
    </message>
    <message>
        <source>Blendmode Mitteltöne dominieren</source>
        <translation>Midtones dominate</translation>
    </message>
    <message>
        <source>Blendmode Lichter dominieren</source>
        <translation>Highlights dominate</translation>
    </message>
    <message>
        <source>Blendmode helle Lichter</source>
        <translation>Bright highlights</translation>
    </message>
    <message>
        <source>Blendmode Graustufen dominieren</source>
        <translation>Grayscale dominates</translation>
    </message>
    <message>
        <source>Blendmode Farben dominieren</source>
        <translation>Colors dominate</translation>
    </message>
    <message>
        <source>Blendmode Rotkanal</source>
        <translation>Red channel</translation>
    </message>
    <message>
        <source>Blendmode Grünkanal</source>
        <translation>Green channel</translation>
    </message>
    <message>
        <source>Blendmode Blaukanal</source>
        <translation>Blue channel</translation>
    </message>
    <message>
        <source>Blendmode kein Rotkanal</source>
        <translation>No red channel</translation>
    </message>
    <message>
        <source>Blendmode kein Grünkanal</source>
        <translation>No green channel</translation>
    </message>
    <message>
        <source>Blendmode kein Blaukanal</source>
        <translation>No blue channel</translation>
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
        <translation>Opacity</translation>
    </message>
    <message>
        <source>tooltip ColorTones Deckkraft Slider</source>
        <translation>How strongly the color toning acts.</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>tooltip ColorTones Saturation Slider</source>
        <translation>The saturation of the toning color.</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>tooltip ColorTones Angle Slider</source>
        <translation>The hue of the toning.</translation>
    </message>
    <message>
        <source>Farbtonungen</source>
        <translation>Color toning</translation>
    </message>
    <message>
        <source>tooltip Farbtonungen Groupbox</source>
        <translation>Ready-made color tonings for the result image.</translation>
    </message>
    <message>
        <source>Tooltip ColorTones Reset</source>
        <translation>Removes the color toning.</translation>
    </message>
    <message>
        <source>Grauwandlung</source>
        <translation>Grayscale conversion</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter Reset</source>
        <translation>Removes the color filter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter weiss</source>
        <translation>Grayscale without a color filter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter rot</source>
        <translation>Grayscale as with a red filter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter orange</source>
        <translation>Grayscale as with an orange filter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter gelb</source>
        <translation>Grayscale as with a yellow filter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter grun</source>
        <translation>Grayscale as with a green filter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter cyan</source>
        <translation>Grayscale as with a cyan filter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter blau</source>
        <translation>Grayscale as with a blue filter.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter violett</source>
        <translation>Grayscale as with a violet filter.</translation>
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
        <translation>The hue of the color filter.</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>tooltip Greyscale Intensity Slider</source>
        <translation>How strongly the color filter acts.</translation>
    </message>
    <message>
        <source>Lichtwirkung</source>
        <translation>Lighting mood</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung im Tonemapping</source>
        <translation>The lighting mood the tone mapping works with.</translation>
    </message>
    <message>
        <source>Tageslicht</source>
        <translation>Daylight</translation>
    </message>
    <message>
        <source>Dämmerung</source>
        <translation>Twilight</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Tageslicht</source>
        <translation>A bright, clear mood as in daylight.</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Dämmerung</source>
        <translation>A soft mood as at twilight.</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Nacht</source>
        <translation>A dark mood as at night.</translation>
    </message>
    <message>
        <source>Detailschutz</source>
        <translation>Detail protection</translation>
    </message>
    <message>
        <source>tooltip TM Detailschutz Slider</source>
        <translation>How strongly fine details are kept during tone mapping.</translation>
    </message>
    <message>
        <source>Tooltip LayerMode Browser Button</source>
        <translation>Shows all blend modes to choose from.</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>How strongly the filter is blended with the image below.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Limits the filter to drawn areas.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Copies this filter&apos;s areas.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Pastes copied areas.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Deletes all areas of this filter.</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Chooses the texture for this control.</translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation>no parameters available</translation>
    </message>
    <message>
        <source>Titel Echtzeit-Wiedergabe</source>
        <translation>Real-time playback</translation>
    </message>
    <message>
        <source>Message Echtzeit-Wiedergabe nur im Preview Mode</source>
        <translation>Real-time playback is only possible in preview mode. Should preview mode be switched on?</translation>
    </message>
    <message>
        <source>Operator entfernen</source>
        <translation>Remove filter</translation>
    </message>
    <message>
        <source>Soll der Operator &quot;%1&quot; aus der Liste entfernt werden?</source>
        <translation>Should the filter &quot;%1&quot; be removed from the list?</translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation>Remove all filters</translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation>Should all filters be removed from the list?</translation>
    </message>
    <message>
        <source>Struktur-Assistent</source>
        <translation>Structure assistant</translation>
    </message>
    <message>
        <source>tooltip Struktur-Assistent</source>
        <translation>Enhances structures to suit the subject.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ keiner</source>
        <translation>No structure enhancement.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Landschaft</source>
        <translation>Structures for landscapes.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Altstadt</source>
        <translation>Structures for old towns and masonry.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Strand</source>
        <translation>Structures for beach and sea.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Blumen</source>
        <translation>Structures for flowers and plants.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wald</source>
        <translation>Structures for forest and foliage.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wüste</source>
        <translation>Structures for desert and sand.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schneeberge</source>
        <translation>Structures for snowy mountains.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schärfe</source>
        <translation>Emphasizes sharpness.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Helligkeit</source>
        <translation>Emphasizes differences in brightness.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Farbe</source>
        <translation>Emphasizes the colors.</translation>
    </message>
    <message>
        <source>tooltip Struktur anzeigen</source>
        <translation>Shows where the structure enhancement acts.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Zero</source>
        <translation>Sets the structure enhancement to zero.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Full</source>
        <translation>Sets the structure enhancement to full.</translation>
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
        <translation>How strongly the structures are enhanced.</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>tooltip Struktur Glättung Slider</source>
        <translation>How softly the enhanced structures fade out.</translation>
    </message>
    <message>
        <source>nicht verfügbar</source>
        <translation>not available</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>Tooltip Colortones 1</source>
        <translation>Sepia toning in warm brown.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 2</source>
        <translation>Strong blue toning.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 3</source>
        <translation>Green toning.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 4</source>
        <translation>Cyan toning.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 5</source>
        <translation>Emerald toning.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 6</source>
        <translation>Violet toning.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 7</source>
        <translation>Gold toning.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 8</source>
        <translation>Red toning.</translation>
    </message>
    <message>
        <source>ImageInfo Kameramodell</source>
        <translation>Camera model</translation>
    </message>
    <message>
        <source>ImageInfo Brennweite</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>ImageInfo Blende</source>
        <translation>Aperture</translation>
    </message>
    <message>
        <source>ImageInfo Belichtungszeit</source>
        <translation>Exposure time</translation>
    </message>
    <message>
        <source>ImageInfo Iso-Wert</source>
        <translation>ISO value</translation>
    </message>
    <message>
        <source>ImageInfo Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>ImageInfo Uhrzeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>ImageInfo Maße</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>ImageInfo Ausgabegröße</source>
        <translation>Print size</translation>
    </message>
    <message>
        <source>ImageInfo Dpi</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Abkürzung Januar</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>Abkürzung Februar</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>Abkürzung Maerz</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Abkürzung April</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>Abkürzung Mai</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Abkürzung Juni</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>Abkürzung Juli</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>Abkürzung August</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>Abkürzung September</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>Abkürzung Oktober</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>Abkürzung November</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>Abkürzung Dezember</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>ImageInfo Header</source>
        <translation>Image information</translation>
    </message>
    <message>
        <source>Tooltip ImageInfo Area</source>
        <translation>Camera, shooting data and size of the current image.</translation>
    </message>
    <message>
        <source>Abkürzung Pixel</source>
        <translation>px</translation>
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
        <translation>in</translation>
    </message>
    <message>
        <source>ImageInfo no Data</source>
        <translation>No image data</translation>
    </message>
    <message>
        <source>optimale Entrauschung</source>
        <translation>optimal noise reduction</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Optimal</source>
        <translation>Reduces the image noise automatically.</translation>
    </message>
    <message>
        <source>schwächer</source>
        <translation>weaker</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>stronger</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Slider</source>
        <translation>Deviation from the optimal noise reduction.</translation>
    </message>
    <message>
        <source>optimaler Tonwert</source>
        <translation>optimal tone value</translation>
    </message>
    <message>
        <source>tooltip Gamma Optimal</source>
        <translation>Sets the tone value automatically.</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>tooltip Gamma Slider</source>
        <translation>Deviation from the optimal tone value.</translation>
    </message>
    <message>
        <source>optimale Klarheit</source>
        <translation>optimal clarity</translation>
    </message>
    <message>
        <source>tooltip Klarheit Optimal</source>
        <translation>Sets the clarity automatically.</translation>
    </message>
    <message>
        <source>tooltip Klarheit Slider</source>
        <translation>Deviation from the optimal clarity.</translation>
    </message>
    <message>
        <source>optimale Dynamik</source>
        <translation>optimal vibrance</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Optimal</source>
        <translation>Sets the color vibrance automatically.</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Slider</source>
        <translation>Deviation from the optimal color vibrance.</translation>
    </message>
    <message>
        <source>optimale Schärfe</source>
        <translation>optimal sharpness</translation>
    </message>
    <message>
        <source>tooltip Schärfen Optimal</source>
        <translation>Sharpens the image automatically.</translation>
    </message>
    <message>
        <source>tooltip Schärfen Slider</source>
        <translation>Deviation from the optimal sharpness.</translation>
    </message>
    <message>
        <source>Optimierungstyp: natürlich</source>
        <translation>Optimization type: natural</translation>
    </message>
    <message>
        <source>Optimierungstyp: brillant</source>
        <translation>Optimization type: brilliant</translation>
    </message>
    <message>
        <source>Optimierungstyp: fein</source>
        <translation>Optimization type: fine</translation>
    </message>
    <message>
        <source>Optimierungstyp: weich</source>
        <translation>Optimization type: soft</translation>
    </message>
    <message>
        <source>Optimierungstyp: intensiv</source>
        <translation>Optimization type: intense</translation>
    </message>
    <message>
        <source>Optimierungstyp: gedeckte Farben</source>
        <translation>Optimization type: muted colors</translation>
    </message>
    <message>
        <source>Optimierungstyp: High Key</source>
        <translation>Optimization type: high key</translation>
    </message>
    <message>
        <source>Optimierungstyp: Low Key</source>
        <translation>Optimization type: low key</translation>
    </message>
    <message>
        <source>Optimierungs-Assistent</source>
        <translation>Optimization assistant</translation>
    </message>
    <message>
        <source>tooltip Optimierungs-Assistent</source>
        <translation>Automatic corrections of the image.</translation>
    </message>
    <message>
        <source>Tooltip OptimizerVarianten Browser Button</source>
        <translation>Shows every optimization type to choose from.</translation>
    </message>
    <message>
        <source>Tooltip OptimizeType Combobox</source>
        <translation>The optimization type.</translation>
    </message>
    <message>
        <source>Tooltip Optimizer Reset</source>
        <translation>Deletes all trends.</translation>
    </message>
    <message>
        <source>Alle aktivieren</source>
        <translation>Enable all</translation>
    </message>
    <message>
        <source>tooltip Optimize Alle aktivieren</source>
        <translation>Switches every correction on.</translation>
    </message>
    <message>
        <source>Alle abschalten</source>
        <translation>Disable all</translation>
    </message>
    <message>
        <source>tooltip Optimize Alles abschalten</source>
        <translation>Switches every correction off.</translation>
    </message>
    <message>
        <source>tooltip OptimizerOpacity Slider</source>
        <translation>Opacity of the corrections.</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export -&gt; Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Finish and hand the result to Lightroom.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Finish and hand the result to Photoshop.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Finish and hand the result to Photoshop Elements.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Closes the program without handing anything over.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Title</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Box Tooltip</source>
        <translation>RAW development, local adjustments and the correction window.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen</source>
        <translation>RAW development</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen Tooltip</source>
        <translation>Opens the RAW development.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen</source>
        <translation>Local adjustments</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen Tooltip</source>
        <translation>Opens the window for local adjustments.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen</source>
        <translation>Correction window</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen Tooltip</source>
        <translation>Opens the correction window for scratches and sensor spots.</translation>
    </message>
    <message>
        <source>Kratzer/Sensorverunreinigungen</source>
        <translation>Scratches/sensor dust</translation>
    </message>
    <message>
        <source>tooltip Kratzer &amp; Sensorfehler</source>
        <translation>Removes scratches and sensor spots.</translation>
    </message>
    <message>
        <source>Korrekturfenster Öffnen</source>
        <translation>Open correction window</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Opens the correction window.</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Switches the corrections on or off.</translation>
    </message>
    <message>
        <source>lokale Anpassungen</source>
        <translation>local adjustments</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter</source>
        <translation>Edits single areas of the image.</translation>
    </message>
    <message>
        <source>Lokale Anpassungen öffnen</source>
        <translation>Open local adjustments</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter Öffnen</source>
        <translation>Opens the window for local adjustments.</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter an/aus</source>
        <translation>Switches the local adjustments on or off.</translation>
    </message>
    <message>
        <source>Web-Animationen</source>
        <translation>Web animations</translation>
    </message>
    <message>
        <source>tooltip Web-Animationen</source>
        <translation>Saves the result as an animation for web pages.</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Title</source>
        <translation>Title of the animation.</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Autor</source>
        <translation>Author of the animation.</translation>
    </message>
    <message>
        <source>Jpg-Qualität</source>
        <translation>JPG quality</translation>
    </message>
    <message>
        <source>tooltip Jpg-Qualität</source>
        <translation>Quality of the animation&apos;s JPG pictures.</translation>
    </message>
    <message>
        <source>Web-Animation speichern</source>
        <translation>Save web animation</translation>
    </message>
    <message>
        <source>tooltip Web-Animation speichern</source>
        <translation>Saves the web animation.</translation>
    </message>
    <message>
        <source>Quality Entrauschen</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>Quality Denoise Slider Tooltip</source>
        <translation>Right reduces noise, left sharpens.</translation>
    </message>
    <message>
        <source>Quality Info Denoise Message Text</source>
        <translation>The image noise in even areas, compared with its target.</translation>
    </message>
    <message>
        <source>Quality Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Quality Brightness Slider Tooltip</source>
        <translation>Brightens or darkens the image.</translation>
    </message>
    <message>
        <source>Quality Info Brightness Message Text</source>
        <translation>The mean brightness, compared with its target.</translation>
    </message>
    <message>
        <source>Quality Brillanz</source>
        <translation>Brilliance</translation>
    </message>
    <message>
        <source>Quality Brillanz Slider Tooltip</source>
        <translation>Spreads or compresses the tones.</translation>
    </message>
    <message>
        <source>Quality Info Brillance Message Text</source>
        <translation>The spread of the tones, compared with its target.</translation>
    </message>
    <message>
        <source>Quality Farbe</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Quality Farbe Slider Tooltip</source>
        <translation>Strengthens or weakens the colors.</translation>
    </message>
    <message>
        <source>Quality Info Color Message Text</source>
        <translation>The colorfulness, compared with its target.</translation>
    </message>
    <message>
        <source>Quality Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Quality Details Slider Tooltip</source>
        <translation>Brings out or smooths fine details.</translation>
    </message>
    <message>
        <source>Quality Info Details Message Text</source>
        <translation>The fine details, compared with their target.</translation>
    </message>
    <message>
        <source>Quality Sharpen</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Quality Sharpen Slider Tooltip</source>
        <translation>Sharpens or softens the image.</translation>
    </message>
    <message>
        <source>Quality Info Sharpen Message Text</source>
        <translation>The sharpness in detailed areas, compared with its target.</translation>
    </message>
    <message>
        <source>QualityInfo Denoise Text</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>QualityInfo Brightness Text</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>QualityInfo Brillance Text</source>
        <translation>Brilliance</translation>
    </message>
    <message>
        <source>QualityInfo Color Text</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>QualityInfo Details Text</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>QualityInfo Sharpen Text</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>QualityInfo Header</source>
        <translation>Image quality</translation>
    </message>
    <message>
        <source>QualityInfo GlobalQuality</source>
        <translation>Overall quality of the result.</translation>
    </message>
    <message>
        <source>QualityInfo Processed Text</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>QualityInfo Original Text</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Quality Header</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Quality Header Tooltip</source>
        <translation>Six sliders for the image quality; the arrows point towards the target.</translation>
    </message>
    <message>
        <source>Quality Auto Button</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Quality Auto Button Tooltip</source>
        <translation>Sets the quality sliders automatically.</translation>
    </message>
    <message>
        <source>Quality Reset Button</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Quality Reset Button Tooltip</source>
        <translation>Resets every quality slider.</translation>
    </message>
    <message>
        <source>tooltip QualitySlider LR Button</source>
        <translation>The direction in which the slider brings the image closer to its target.</translation>
    </message>
    <message>
        <source>Quality Auto Button Off</source>
        <translation>Automatic done</translation>
    </message>
    <message>
        <source>Quality Info Processed Message Text</source>
        <translation>The overall quality of the processed image.</translation>
    </message>
    <message>
        <source>Quality Info Original Message Text</source>
        <translation>The overall quality of the original image.</translation>
    </message>
    <message>
        <source>Quality Info Message Box Title</source>
        <translation>Image quality</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>organisch</source>
        <translation>organic</translation>
    </message>
    <message>
        <source>blauer Himmel</source>
        <translation>blue sky</translation>
    </message>
    <message>
        <source>Wolken/Nebel</source>
        <translation>clouds/fog</translation>
    </message>
    <message>
        <source>andere</source>
        <translation>other</translation>
    </message>
    <message>
        <source>Himmel</source>
        <translation>sky</translation>
    </message>
    <message>
        <source>Holz/Steine</source>
        <translation>wood/stone</translation>
    </message>
    <message>
        <source>Beton/Wolken</source>
        <translation>concrete/clouds</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>sand</translation>
    </message>
    <message>
        <source>Wasser/Himmel</source>
        <translation>water/sky</translation>
    </message>
    <message>
        <source>Wolken/Gischt</source>
        <translation>clouds/spray</translation>
    </message>
    <message>
        <source>Blüten</source>
        <translation>blossoms</translation>
    </message>
    <message>
        <source>grünes Laub</source>
        <translation>green foliage</translation>
    </message>
    <message>
        <source>Herbstlaub</source>
        <translation>autumn leaves</translation>
    </message>
    <message>
        <source>Himmel/Wolken</source>
        <translation>sky/clouds</translation>
    </message>
    <message>
        <source>Sand/Steine</source>
        <translation>sand/stone</translation>
    </message>
    <message>
        <source>Schnee/Wolken</source>
        <translation>snow/clouds</translation>
    </message>
    <message>
        <source>hohe Schärfe</source>
        <translation>high sharpness</translation>
    </message>
    <message>
        <source>mittlere Schärfe</source>
        <translation>medium sharpness</translation>
    </message>
    <message>
        <source>geringe Schärfe</source>
        <translation>low sharpness</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>highlights</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>midtones</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>shadows</translation>
    </message>
    <message>
        <source>kräftige Farbe</source>
        <translation>strong color</translation>
    </message>
    <message>
        <source>normale Farbe</source>
        <translation>normal color</translation>
    </message>
    <message>
        <source>gringe Farbe</source>
        <translation>weak color</translation>
    </message>
    <message>
        <source>Optimierungen einschalten?</source>
        <translation>Turn the optimizations on?</translation>
    </message>
    <message>
        <source>Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen aktivieren?</source>
        <translation>To compare the optimizer&apos;s presets fairly, the tonal value and the clarity optimizations should be turned on. Do you want to turn these optimizations on?</translation>
    </message>
    <message>
        <source>Filmtyp</source>
        <translation>Film type</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp ResetButton</source>
        <translation>Reset the film type: no film type.</translation>
    </message>
    <message>
        <source>Tooltip FilmType Browser Button</source>
        <translation>Compare every film type side by side on the current image and pick one.</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp</source>
        <translation>Film type: a look that imitates a photographic film.</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PreButton</source>
        <translation>Apply the film type before the effects.</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PostButton</source>
        <translation>Apply the film type after the effects.</translation>
    </message>
    <message>
        <source>tooltip Filmtype Intensity Slider</source>
        <translation>How strongly the film type acts.</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>tooltip Filmtype Graining Slider</source>
        <translation>Strength of the film grain.</translation>
    </message>
    <message>
        <source>Alle Trends löschen?</source>
        <translation>Delete all trends?</translation>
    </message>
    <message>
        <source>Sollen alle Trends gelöscht werden?</source>
        <translation>Should all trends be deleted?</translation>
    </message>
    <message>
        <source>Arbeitsgröße %1 x %2</source>
        <translation>working size %1 x %2</translation>
    </message>
</context>
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>Voreinstellungen kombinieren</source>
        <translation>Combine Presets</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>First preset: its operators run first</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>Second preset: its operators follow</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>Result of the combination</translation>
    </message>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>Preset A</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Preset B</translation>
    </message>
    <message>
        <source>Addieren</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Combine</translation>
    </message>
    <message>
        <source>Kombinieren ausführen</source>
        <translation>Save the combination</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kombinieren abbrechen</source>
        <translation>Cancel combining</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>&lt;h3&gt;Combine Presets&lt;/h3&gt;&lt;p&gt;Choose two presets. The new preset applies the operators of A first, then those of B.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation>Reset preset</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich zurückgesetzt werden?</source>
        <translation>Do you really want to reset the preset &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Copy preset</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation>Rename preset</translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation>Enter a new name:</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Delete preset</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich gelöscht werden?</source>
        <translation>Do you really want to delete the preset &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Nach vorne</source>
        <translation>Move forward</translation>
    </message>
    <message>
        <source>Nach hinten</source>
        <translation>Move back</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Natürlich</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>Surreal</source>
        <translation>Surreal</translation>
    </message>
    <message>
        <source>Landschaft</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Architektur</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Künstlerisch</source>
        <translation>Artistic</translation>
    </message>
    <message>
        <source>Preset Title Ostrel</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Critical error</translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation>No post-processing presets found! Please reinstall...</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget ostrel</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>tooltip PresetBrowser erstellen</source>
        <translation>Shows the presets as previews of the current image.</translation>
    </message>
    <message>
        <source>Browser öffnen</source>
        <translation>Open browser</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox FAMILY_OSTREL</source>
        <translation>A click on a preview applies the preset.</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gespeichert werden: %1</source>
        <translation>The preset could not be saved: %1</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gelöscht werden: %1</source>
        <translation>The preset could not be deleted: %1</translation>
    </message>
    <message>
        <source>Galerie</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>HTML-Galerie aller sichtbaren Presets erstellen</source>
        <translation>Create an HTML gallery of all visible presets</translation>
    </message>
    <message>
        <source>Kombi</source>
        <translation>Combine</translation>
    </message>
    <message>
        <source>Zwei Presets kombinieren</source>
        <translation>Combine two presets</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Presets importieren</source>
        <translation>Import Presets</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Preset exportieren</source>
        <translation>Export Preset</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Leere Auswahl</source>
        <translation>Empty Selection</translation>
    </message>
    <message>
        <source>Aktuell sind keine Voreinstellungen ausgewählt</source>
        <translation>No presets are selected at the moment</translation>
    </message>
    <message>
        <source>Viele Bilder zur Berechnung</source>
        <translation>Many Images to Compute</translation>
    </message>
    <message>
        <source>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</source>
        <translation>A great many presets are active for the browser. Do you really want to compute them all?</translation>
    </message>
    <message>
        <source>Vorschaumodus?</source>
        <translation>Preview Mode?</translation>
    </message>
    <message>
        <source>Soll die Gallerie in der Vorschaugröße erzeugt werden?</source>
        <translation>Create the gallery at preview size?</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Choose a Folder</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Original image</translation>
    </message>
    <message>
        <source>Berechnung abbrechen?</source>
        <translation>Stop the Computation?</translation>
    </message>
    <message>
        <source>Soll die Berechnung der Galerie wirklich abgebrochen werden?</source>
        <translation>Do you really want to stop creating the gallery?</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>Kamera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>created with</source>
        <translation>created with</translation>
    </message>
    <message>
        <source>Die Galerie konnte nicht geschrieben werden: %1</source>
        <translation>The gallery could not be written: %1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Importierte Presets:</source>
        <translation>Imported presets:</translation>
    </message>
    <message>
        <source>Bereits vorhandene Presets:</source>
        <translation>Presets already present:</translation>
    </message>
    <message>
        <source>Inkompatible Presets:</source>
        <translation>Incompatible presets:</translation>
    </message>
    <message>
        <source>Fehlerhafte Presets:</source>
        <translation>Faulty presets:</translation>
    </message>
    <message>
        <source>Zu Addons gehörende Presets:</source>
        <translation>Presets belonging to add-ons:</translation>
    </message>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Preset Import</translation>
    </message>
    <message>
        <source>MyPreset</source>
        <translation>My Preset</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; gibt es bereits. Soll sie ersetzt werden?</source>
        <translation>The file &quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Fortfahren</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Image type landscape</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Image type architecture</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Image type night shot</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Image type portrait</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>Image type old vaults</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Image type interiors</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Image type plants</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Image type water</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Image type macro shot</translation>
    </message>
    <message>
        <source>RAW-Entwicklung ostrel</source>
        <translation>RAW development</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Image type</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>Choose the kind of subject.</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>The images are scaled when imported.</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Area of the images in percent.</translation>
    </message>
    <message>
        <source>1st order BSpline</source>
        <translation>first-order B-spline</translation>
    </message>
    <message>
        <source>bilinear</source>
        <translation>bilinear</translation>
    </message>
    <message>
        <source>cubic bspline</source>
        <translation>cubic B-spline</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>cubic</translation>
    </message>
    <message>
        <source>O-Spline</source>
        <translation>O-spline</translation>
    </message>
    <message>
        <source>sinc filter</source>
        <translation>sinc filter</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>Scaling method.</translation>
    </message>
    <message>
        <source>Farbraum</source>
        <translation>Color space</translation>
    </message>
    <message>
        <source>RAW Farbraum Groupbox</source>
        <translation>The images are converted from this color space to sRGB.</translation>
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
        <translation>Color space of the imported images.</translation>
    </message>
    <message>
        <source>RAW-Optionen</source>
        <translation>RAW options</translation>
    </message>
    <message>
        <source>RAW Optionen Groupbox</source>
        <translation>Options for RAW files.</translation>
    </message>
    <message>
        <source>automatische Optimieren</source>
        <translation>optimize automatically</translation>
    </message>
    <message>
        <source>tooltip RAW auto-Optimize </source>
        <translation>Optimize RAW images automatically.</translation>
    </message>
    <message>
        <source>automatische Drehung</source>
        <translation>automatic rotation</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>Rotate images by their EXIF orientation.</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>The images are denoised when imported.</translation>
    </message>
    <message>
        <source>Qualität normal</source>
        <translation>normal quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Denoising in normal quality.</translation>
    </message>
    <message>
        <source>Qualität hoch</source>
        <translation>high quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Denoising in high quality.</translation>
    </message>
    <message>
        <source>Qualität ultra</source>
        <translation>ultra quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Denoising in the highest quality.</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>How much sharpness the denoising keeps.</translation>
    </message>
    <message>
        <source>dunkle Bilder stärker entrauschen</source>
        <translation>denoise dark images more</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Dark images are noisier and are denoised more.</translation>
    </message>
    <message>
        <source>Hotpixel korrigieren</source>
        <translation>correct hot pixels</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Single bright sensor pixels are removed.</translation>
    </message>
    <message>
        <source>Optimierung der Belichtung</source>
        <translation>Exposure optimisation</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>The exposure of the images is optimized when imported.</translation>
    </message>
    <message>
        <source>Belichtung optimieren</source>
        <translation>optimize exposure</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>The exposures of the series are spread evenly.</translation>
    </message>
    <message>
        <source>dunkle Bereiche farblich optimieren</source>
        <translation>optimize the colors of dark areas</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Color casts in dark areas are reduced.</translation>
    </message>
    <message>
        <source>Details in Lichtern extrahieren</source>
        <translation>extract details in the highlights</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Details of bright areas are brought out.</translation>
    </message>
    <message>
        <source>original Sensordaten verwenden (RAW)</source>
        <translation>use the original sensor data (RAW)</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>The sensor data of the RAW file are used.</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>The images of the series are aligned with each other when imported.</translation>
    </message>
    <message>
        <source>Qualität schnell</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Fast alignment.</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Alignment in normal quality.</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Alignment in high quality.</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Alignment in the highest quality.</translation>
    </message>
    <message>
        <source>automatischer Beschnitt ausgerichteter Bilder</source>
        <translation>crop aligned images automatically</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>The borders that not every image covers are cut off.</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>no interpolation</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>linear interpolation</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>quadratic interpolation</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>cubic interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>S-curve interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>quadratic S-curve interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>cubic S-curve interpolation</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Reduce alignment artifacts.</translation>
    </message>
    <message>
        <source>Verschiebung korrigieren</source>
        <translation>correct shifts</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Shifted images are moved back.</translation>
    </message>
    <message>
        <source>Kamerarotation korrigieren</source>
        <translation>correct camera rotation</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Rotated or zoomed images are corrected.</translation>
    </message>
    <message>
        <source>Kamerazoom korrigieren</source>
        <translation>correct camera zoom</translation>
    </message>
    <message>
        <source>Bewegung/ Scherung/ Drehung korrigieren</source>
        <translation>correct movement/ shear/ rotation</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Moving parts of the image are aligned one by one.</translation>
    </message>
    <message>
        <source>Mikrodetails korrigieren</source>
        <translation>correct micro details</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>The smallest deviations are evened out.</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Accuracy of the alignment.</translation>
    </message>
    <message>
        <source>Suchradius</source>
        <translation>Search radius</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>How far the alignment searches.</translation>
    </message>
    <message>
        <source>genetischen Algorithmus verwenden</source>
        <translation>use the genetic algorithm</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>The alignment searches with a genetic algorithm.</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Removes ghosts caused by movement between the shots.</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>local motion detection</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Detects movement area by area instead of across the whole image.</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landscape/sky</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Streets/buildings</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>People/animals</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sports cars/fire</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>What moves in the scene.</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>How strongly ghosts are removed.</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>How sharp the edges of corrected areas are.</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>For panoramas: movement at the image edges is treated differently.</translation>
    </message>
    <message>
        <source>RAW auf Standardwerte zurücksetzen</source>
        <translation>Reset every option to its default.</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Always show this window</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Show this window whenever a new series is imported.</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Take the options and continue.</translation>
    </message>
    <message>
        <source>Weißabgleich</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Groupbox</source>
        <translation>The white balance is applied when importing.</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Light source of the shot.</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Kerzenschein</source>
        <translation>Candlelight</translation>
    </message>
    <message>
        <source>Glühbirne 100 Watt</source>
        <translation>100-watt light bulb</translation>
    </message>
    <message>
        <source>Halogenlampe</source>
        <translation>Halogen lamp</translation>
    </message>
    <message>
        <source>Morgen-/Abendsonne</source>
        <translation>Morning/evening sun</translation>
    </message>
    <message>
        <source>Mittagssonne</source>
        <translation>Midday sun</translation>
    </message>
    <message>
        <source>bedeckter Himmel</source>
        <translation>Overcast sky</translation>
    </message>
    <message>
        <source>Blauer Himmel (Schatten)</source>
        <translation>Blue sky (shade)</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Color temperature</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Color temperature in kelvin.</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow ostrel Topic</source>
        <translation>&lt;h3&gt;Image preparation&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow ostrel VERSION_NORMAL</source>
        <translation>&lt;p&gt;These options are applied when images and exposure series are imported: color space and white balance.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HDRRawformatWindow</name>
    <message>
        <source>Rawformat Window Title</source>
        <translation>Supported RAW cameras</translation>
    </message>
    <message>
        <source>Hersteller:</source>
        <translation>Manufacturer:</translation>
    </message>
    <message>
        <source>Tooltip Hersteller wählen</source>
        <translation>Show only this manufacturer’s cameras</translation>
    </message>
    <message>
        <source>alle Hersteller</source>
        <translation>all manufacturers</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>open in browser</translation>
    </message>
    <message>
        <source>Tooltip Rawformat im Browser öffnen</source>
        <translation>Open the list as a web page in the browser</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Rawformat Window verlassen</source>
        <translation>Close the list of RAW cameras</translation>
    </message>
    <message>
        <source>Rawformat Title</source>
        <translation>Supported RAW cameras</translation>
    </message>
    <message>
        <source>Suchfilter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geschrieben werden:
%1</source>
        <translation>The file could not be written:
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
        <translation>Main window</translation>
    </message>
    <message>
        <source>[Menu]helpAct</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>[Menu]htmlhelpAct</source>
        <translation>Help in the browser</translation>
    </message>
    <message>
        <source>[Menu]newprojectact</source>
        <translation>Start page</translation>
    </message>
    <message>
        <source>[Menu]openProjectAct</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAct</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAsAct</source>
        <translation>Save project as</translation>
    </message>
    <message>
        <source>[Menu]loadImageAct</source>
        <translation>Load images</translation>
    </message>
    <message>
        <source>[Menu]loadExposureLatitudeAct</source>
        <translation>Exposure series from one image</translation>
    </message>
    <message>
        <source>[Menu]saveResultImageAct</source>
        <translation>Save result image</translation>
    </message>
    <message>
        <source>[Menu]printResultImageAct</source>
        <translation>Print result image</translation>
    </message>
    <message>
        <source>[Menu]sendResultImageToAct</source>
        <translation>Send result image to a program</translation>
    </message>
    <message>
        <source>[Menu]exportExposureSeriesAct</source>
        <translation>Export exposure series</translation>
    </message>
    <message>
        <source>[Menu]exitAct</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>[Menu]rawModuleAct</source>
        <translation>RAW module</translation>
    </message>
    <message>
        <source>[Menu]postProcessingAct</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>[Menu]rawDevelopmentAct</source>
        <translation>RAW development</translation>
    </message>
    <message>
        <source>[Menu]restoreDefaultWindowStateAct</source>
        <translation>Reset window layout</translation>
    </message>
    <message>
        <source>[Menu]propertiesAct</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>[Menu]homepageAct</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>[Menu]aboutAct</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>[Menu]showHistogramMenuAct</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>[Menu]showFullscreenAct</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Category [Other]</source>
        <translation>Image view</translation>
    </message>
    <message>
        <source>[Other]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[Other]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>[Other]zoomFitToScreen</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>[Other]zoomActualSize</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>[Other]magnifierLock</source>
        <translation>Lock the magnifier</translation>
    </message>
    <message>
        <source>Category [RawModule]</source>
        <translation>RAW module</translation>
    </message>
    <message>
        <source>[RawModule]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[RawModule]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Category [HistoryViewer]</source>
        <translation>History browser</translation>
    </message>
    <message>
        <source>[HistoryViewer]previousPage</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>[HistoryViewer]nextPage</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>[HistoryViewer]toStart</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>[HistoryViewer]toEnd</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>[HistoryViewer]toPrev</source>
        <translation>Previous entry</translation>
    </message>
    <message>
        <source>[HistoryViewer]toNext</source>
        <translation>Next entry</translation>
    </message>
    <message>
        <source>Category [HDRAlgorithmBrowser]</source>
        <translation>Variant browser</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]toStart</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]toCenter</source>
        <translation>To the center</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]select</source>
        <translation>Choose variant</translation>
    </message>
    <message>
        <source>Category [SelectivePainter]</source>
        <translation>Local adjustments</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoom1To1</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAdd</source>
        <translation>Paint: add</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAddClip</source>
        <translation>Paint: add up to edges</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtract</source>
        <translation>Paint: remove</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtractClip</source>
        <translation>Paint: remove up to edges</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSmooth</source>
        <translation>Paint: smooth</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModePick</source>
        <translation>Pick a color</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeFill</source>
        <translation>Fill an area</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeFill</source>
        <translation>Brush: fill</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeRaycast</source>
        <translation>Brush: rays</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizeMinusB</source>
        <translation>Smaller brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizePlusB</source>
        <translation>Larger brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityMinus</source>
        <translation>Less opacity</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityPlus</source>
        <translation>More opacity</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectMinus</source>
        <translation>Less edge detection</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectPlus</source>
        <translation>More edge detection</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessMinus</source>
        <translation>Harder brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessPlus</source>
        <translation>Softer brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>[SelectivePainter]toggleMaskOpacity</source>
        <translation>Mask on/off</translation>
    </message>
    <message>
        <source>Category [StencilPainter]</source>
        <translation>Scratch &amp; sensor defect correction</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>[StencilPainter]moveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>[StencilPainter]moveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>[StencilPainter]moveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>[StencilPainter]moveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>[StencilPainter]selectPrevious</source>
        <translation>Previous correction</translation>
    </message>
    <message>
        <source>[StencilPainter]selectNext</source>
        <translation>Next correction</translation>
    </message>
    <message>
        <source>[StencilPainter]enableStencils</source>
        <translation>Corrections on/off</translation>
    </message>
    <message>
        <source>[StencilPainter]newStencil</source>
        <translation>New correction</translation>
    </message>
    <message>
        <source>[StencilPainter]deleteSelected</source>
        <translation>Delete the chosen correction</translation>
    </message>
    <message>
        <source>[StencilPainter]sizePlus</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>[StencilPainter]sizeMinus</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Category [CropWindow]</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>[CropWindow]moveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>[CropWindow]moveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>[CropWindow]moveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>[CropWindow]moveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>KEY_PgU</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>KEY_PgD</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>KEY_Up</source>
        <translation>Up arrow</translation>
    </message>
    <message>
        <source>KEY_Down</source>
        <translation>Down arrow</translation>
    </message>
    <message>
        <source>KEY_Left</source>
        <translation>Left arrow</translation>
    </message>
    <message>
        <source>KEY_Right</source>
        <translation>Right arrow</translation>
    </message>
    <message>
        <source>KEY_Del</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>KEY_Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>KEY_Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>KEY_Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>KEY_End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Shortcut Window Title</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>Open in browser</translation>
    </message>
    <message>
        <source>Tooltip im Browser öffnen</source>
        <translation>Open the list as a page in the web browser.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Shortcut Window verlassen</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>KEY_Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>KEY_Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>KEY_Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Shortcut Title</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Kein Einstellungsordner vorhanden.</source>
        <translation>There is no settings folder.</translation>
    </message>
    <message>
        <source>Die Liste konnte nicht gespeichert werden:</source>
        <translation>The list could not be saved:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>[Menu]getUndoAct</source>
        <translation>Restore undo point</translation>
    </message>
    <message>
        <source>[Menu]setUndoAct</source>
        <translation>Set undo point</translation>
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
        <translation>Usage statistics</translation>
    </message>
    <message>
        <source>Statistic Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>HDRStyleSelectWindow</name>
    <message>
        <source>Interface Stil anpassen</source>
        <translation>Customize interface style</translation>
    </message>
    <message>
        <source>Stil anpassen</source>
        <translation>Customize style</translation>
    </message>
    <message>
        <source>Tooltip ColorSelectLabel</source>
        <translation>Click or drag to pick the interface color.</translation>
    </message>
    <message>
        <source>Tooltip ColorLabel</source>
        <translation>The chosen color.</translation>
    </message>
    <message>
        <source>helles Design</source>
        <translation>light design</translation>
    </message>
    <message>
        <source>Tooltip helles Design</source>
        <translation>Shows the color field with light colors.</translation>
    </message>
    <message>
        <source>rundes Design</source>
        <translation>rounded design</translation>
    </message>
    <message>
        <source>Tooltip rundes Design</source>
        <translation>Rounded corners for buttons and frames.</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>tooltip Übernehmen</source>
        <translation>Apply the chosen style.</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>tooltip Verwerfen</source>
        <translation>Close the window without a change.</translation>
    </message>
</context>
<context>
    <name>HDRTMStyleWindow</name>
    <message>
        <source>TMStyle 1 Name</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>TMStyle 2 Name</source>
        <translation>Vivid</translation>
    </message>
    <message>
        <source>TMStyle 3 Name</source>
        <translation>Bleached</translation>
    </message>
    <message>
        <source>TMStyle 4 Name</source>
        <translation>Warm</translation>
    </message>
    <message>
        <source>TMStyle 5 Name</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>Select a TMStyle Preset</source>
        <translation>Choose an HDR style</translation>
    </message>
    <message>
        <source>Welchen HDR-Stil bevorzugen Sie?</source>
        <translation>Which HDR style do you prefer?</translation>
    </message>
    <message>
        <source>Tooltip TMStyleButtonPreset auswählen</source>
        <translation>Choose this style.</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Loads this undo point.</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Deletes this undo point.</translation>
    </message>
    <message>
        <source>Undo-Eintrag</source>
        <translation>undo entry</translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation>undo entries</translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation>available</translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation>Delete undo point</translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation>Do you really want to delete this undo point?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>add</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Always show this window</translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Shows this window every time the program starts.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Closes the welcome window.</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation>File could not be loaded.</translation>
    </message>
    <message>
        <source>Bilddatei übersteigt die Maximalgröße der 32-Bit Version.</source>
        <translation>Image file exceeds the maximum size of the 32-bit version.</translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation>Removing hot pixels</translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation>Optimizing dark areas</translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation>Calculating white balance</translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation>Calculating noise reduction</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>The image file could not be reloaded</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>The reloaded image file does not have the matching resolution</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>Not enough memory is available.</translation>
    </message>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation>Not enough memory is available.</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Critical error</translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>automatischer Schwarz/Weißpunkt</source>
        <translation>Automatic black/white point</translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation>Manual black/white point</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Black point</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>White point</translation>
    </message>
    <message>
        <source>manueller RGB-Punkt</source>
        <translation>Manual RGB point</translation>
    </message>
    <message>
        <source>Dunkelrot</source>
        <translation>Dark red</translation>
    </message>
    <message>
        <source>Hellrot</source>
        <translation>Light red</translation>
    </message>
    <message>
        <source>Dunkelgrün</source>
        <translation>Dark green</translation>
    </message>
    <message>
        <source>Hellgrün</source>
        <translation>Light green</translation>
    </message>
    <message>
        <source>Dunkelblau</source>
        <translation>Dark blue</translation>
    </message>
    <message>
        <source>Hellblau</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation>Color vibrancy</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation>Masking</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>Dynamik</source>
        <translation>Dynamics</translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation>Tone curve</translation>
    </message>
    <message>
        <source>Gradationskurve (logarithm.)</source>
        <translation>Tone curve (logarithmic)</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Adjust levels</translation>
    </message>
    <message>
        <source>tiefe Schatten</source>
        <translation>deep shadows</translation>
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
        <translation>Shadows</translation>
    </message>
    <message>
        <source>helle Schatten</source>
        <translation>light shadows</translation>
    </message>
    <message>
        <source>dunkle Mitteltöne</source>
        <translation>dark midtones</translation>
    </message>
    <message>
        <source>helle Mitteltöne</source>
        <translation>light midtones</translation>
    </message>
    <message>
        <source>dunkle Lichter</source>
        <translation>dark highlights</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>helle Lichter</source>
        <translation>bright highlights</translation>
    </message>
    <message>
        <source>Farbkanal Gradation</source>
        <translation>Color channel curves</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Farbkanal Gradation (logarithm.)</source>
        <translation>Color channel curves (logarithmic)</translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation>Brightness, contrast, gamma</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Gamma correction</translation>
    </message>
    <message>
        <source>Spitzlichter wiederherstellen</source>
        <translation>Recover highlights</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>_Highlight Recover</source>
        <translation>Recover highlights (extended)</translation>
    </message>
    <message>
        <source>Iteration</source>
        <translation>Iteration</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation>Adjust highlights/shadows</translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation>Clip highlights</translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation>Clip shadows</translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation>Adjust highlights</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>darker</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>brighter</translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation>Adjust shadows</translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation>Tint highlights/shadows</translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation>Tint highlights</translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation>Tint shadows</translation>
    </message>
    <message>
        <source>Farbkanal Gamma</source>
        <translation>Color channel gamma</translation>
    </message>
    <message>
        <source>Gamma Rotanteil</source>
        <translation>Red gamma</translation>
    </message>
    <message>
        <source>geringer</source>
        <translation>less</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>more</translation>
    </message>
    <message>
        <source>Gamma Grünanteil</source>
        <translation>Green gamma</translation>
    </message>
    <message>
        <source>Gamma Blauanteil</source>
        <translation>Blue gamma</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Color balance</translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation>Cyan-red</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation>Magenta-green</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation>Yellow-blue</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Farbkanäle mischen</source>
        <translation>Channel mixer</translation>
    </message>
    <message>
        <source>Rot-Grün</source>
        <translation>Red-green</translation>
    </message>
    <message>
        <source>Rot-Blau</source>
        <translation>Red-blue</translation>
    </message>
    <message>
        <source>Grün-Blau</source>
        <translation>Green-blue</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Color temperature</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Tageszeit</source>
        <translation>Time of day</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Graustufenumwandlung</source>
        <translation>Grayscale conversion</translation>
    </message>
    <message>
        <source>Rotanteil</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Gelbanteil</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Grünanteil</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Cyananteil</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Blauanteil</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Violettanteil</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Color filter</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>Entfärbung</source>
        <translation>Desaturation</translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation>Underwater</translation>
    </message>
    <message>
        <source>Wassertiefe</source>
        <translation>Water depth</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarize</translation>
    </message>
    <message>
        <source>Originalbild einblenden</source>
        <translation>Blend in original image</translation>
    </message>
    <message>
        <source>Farbton hinzumischen</source>
        <translation>Mix in hue</translation>
    </message>
    <message>
        <source>graue Tinte</source>
        <translation>gray ink</translation>
    </message>
    <message>
        <source>Bleichung</source>
        <translation>Bleaching</translation>
    </message>
    <message>
        <source>Rote Augen</source>
        <translation>Red eyes</translation>
    </message>
    <message>
        <source>Korrektur</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation>Hue, saturation, exposure</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Farbton korrigieren</source>
        <translation>Correct hue</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>Pop-Art</source>
        <translation>Pop art</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Farbabstand</source>
        <translation>Color distance</translation>
    </message>
    <message>
        <source>Abstufungen</source>
        <translation>Gradations</translation>
    </message>
    <message>
        <source>Psychedelic</source>
        <translation>Psychedelic</translation>
    </message>
    <message>
        <source>Farbtöne anpassen</source>
        <translation>Adjust hues</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Farbtöne belichten</source>
        <translation>Expose hues</translation>
    </message>
    <message>
        <source>Percentile justieren</source>
        <translation>Adjust percentiles</translation>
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
        <translation>Midtones</translation>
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
        <translation>Manual white balance</translation>
    </message>
    <message>
        <source>Bleach Bypass</source>
        <translation>Bleach bypass</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>colored</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>colorless</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation>Sin City inverted</translation>
    </message>
    <message>
        <source>Negativ</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>Sepia Tönung</source>
        <translation>Sepia toning</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterize</translation>
    </message>
    <message>
        <source>wenige</source>
        <translation>few</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Farbkanal Sigmoid</source>
        <translation>Color channel sigmoid</translation>
    </message>
    <message>
        <source>Rotwert</source>
        <translation>Red value</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>Spreizung</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>‰</source>
        <translation>‰</translation>
    </message>
    <message>
        <source>Grünwert</source>
        <translation>Green value</translation>
    </message>
    <message>
        <source>Blauwert</source>
        <translation>Blue value</translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation>Color palette</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Royal blue</translation>
    </message>
    <message>
        <source>Lila</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Entrauschen (Median)</source>
        <translation>Noise reduction (median)</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation>Noise reduction (min-max)</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Local contrast</translation>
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
        <translation>Automatic local white balance</translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation>Correct chromatic aberrations</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD)</source>
        <translation>Luminance noise reduction (HD)</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD iter)</source>
        <translation>Luminance noise reduction (HD iterative)</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (UHD)</source>
        <translation>Luminance noise reduction (UHD)</translation>
    </message>
    <message>
        <source>Entrauschen Chrominance (HD)</source>
        <translation>Chrominance noise reduction (HD)</translation>
    </message>
    <message>
        <source>Mask Entrauschen Luminance (HD)</source>
        <translation>Mask: luminance noise reduction (HD)</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Maske glätten</source>
        <translation>Smooth mask</translation>
    </message>
    <message>
        <source>Luminanz addieren</source>
        <translation>Add luminance</translation>
    </message>
    <message>
        <source>Maske invertieren</source>
        <translation>Invert mask</translation>
    </message>
    <message>
        <source>Maske anzeigen</source>
        <translation>Show mask</translation>
    </message>
    <message>
        <source>Local Contrast (Mask)</source>
        <translation>Local contrast (mask)</translation>
    </message>
    <message>
        <source>Entrauschen (Gap Fill)</source>
        <translation>Noise reduction (gap fill)</translation>
    </message>
    <message>
        <source>Grenzwert</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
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
        <translation>Smooth</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Stärke</source>
        <translation>How strongly the image is sharpened.</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Maskierung</source>
        <translation>Protects even areas from sharpening.</translation>
    </message>
    <message>
        <source>tooltip LayerEffekt Combo</source>
        <translation>How the filter is blended with the image below.</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Limits the filter to drawn areas.</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Hue blur</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Radius</source>
        <translation>How far colors blend into each other.</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Schärfe</source>
        <translation>How sharply edges are kept while blurring.</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Color</source>
        <translation>The color that is blurred.</translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation>Sky noise reduction</translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Radius</source>
        <translation>Over how large an area the sky is smoothed.</translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Schärfe</source>
        <translation>How sharp the edge of the sky stays.</translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation>Sky color</translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Color</source>
        <translation>The color of the sky that is smoothed.</translation>
    </message>
    <message>
        <source>Neon Leuchten</source>
        <translation>Neon glow</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Intensity</source>
        <translation>How bright the glow is.</translation>
    </message>
    <message>
        <source>Weichheit</source>
        <translation>Softness</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Softness</source>
        <translation>How softly the glow fades out.</translation>
    </message>
    <message>
        <source>Abdunkeln</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Abdunkeln</source>
        <translation>How strongly the surroundings are darkened.</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Farbton</source>
        <translation>The color of the glow.</translation>
    </message>
    <message>
        <source>Schärfen HD Gradient</source>
        <translation>Sharpen (HD gradient)</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Radius</source>
        <translation>The size of the sharpened details.</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <source>Konturen</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Konturen</source>
        <translation>How many contours are sharpened.</translation>
    </message>
    <message>
        <source>viele</source>
        <translation>many</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Stärke</source>
        <translation>How strongly the image is sharpened.</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Qualität</source>
        <translation>Higher quality calculates more precisely and more slowly.</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Maskierung</source>
        <translation>Protects even areas from sharpening.</translation>
    </message>
    <message>
        <source>Entrauschen (soften)</source>
        <translation>Noise reduction (soft)</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Radius</source>
        <translation>The size of the smoothed areas.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Konturen</source>
        <translation>How many contours are kept.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Stärke</source>
        <translation>How strongly noise is reduced.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Qualität</source>
        <translation>Higher quality calculates more precisely and more slowly.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Maskierung</source>
        <translation>Protects edges from smoothing.</translation>
    </message>
    <message>
        <source>Local Contour</source>
        <translation>Local contour</translation>
    </message>
    <message>
        <source>Color Contrast</source>
        <translation>Color contrast</translation>
    </message>
    <message>
        <source>Entrauschen Farbwolken</source>
        <translation>Color blotch noise reduction</translation>
    </message>
    <message>
        <source>Entrauschen (Banding)</source>
        <translation>Noise reduction (banding)</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Noise reduction (smooth areas)</translation>
    </message>
    <message>
        <source>Entrauschen (Farbe)</source>
        <translation>Noise reduction (color)</translation>
    </message>
    <message>
        <source>Details restaurieren</source>
        <translation>Restore details</translation>
    </message>
    <message>
        <source>Schärfen Chrominance (HD)</source>
        <translation>Sharpen chrominance (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation>Sharpen luminance (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminance (UHD)</source>
        <translation>Sharpen luminance (UHD)</translation>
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
        <translation>Mask: sharpen luminance (HD)</translation>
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
        <translation>RGB transformation</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>gewogene Farbkanäle</source>
        <translation>weighted color channels</translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation>Add grain</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Fraktales_Korn</source>
        <translation>Fractal grain</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Randomness</translation>
    </message>
    <message>
        <source>Analoges_Korn</source>
        <translation>Film grain</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Soft contrast</translation>
    </message>
    <message>
        <source>Luminanz Kontrast</source>
        <translation>Luminance contrast</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Soft details</translation>
    </message>
    <message>
        <source>Weiche Kontur</source>
        <translation>Soft contour</translation>
    </message>
    <message>
        <source>Intensives Leuchten</source>
        <translation>Intense glow</translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>Randlicht-Verteilung</source>
        <translation>Edge light distribution</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Oben</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Unten</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Entrauschen (Varianz)</source>
        <translation>Noise reduction (variance)</translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation>Noise reduction (iterative)</translation>
    </message>
    <message>
        <source>Farbkanal Weichzeichnung</source>
        <translation>Color channel blur</translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation>Edge-preserving blur</translation>
    </message>
    <message>
        <source>Gauss-Weichzeichnung</source>
        <translation>Gaussian blur</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>Veiling Glare</source>
        <translation>Veiling glare</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Balance chrominance</translation>
    </message>
    <message>
        <source>Tonemapping Color Constancy</source>
        <translation>Tone mapping color constancy</translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation>Light compression</translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation>Macro detail</translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation>Micro detail</translation>
    </message>
    <message>
        <source>Iter Tonemapping Kontrast</source>
        <translation>Iterative tone mapping contrast</translation>
    </message>
    <message>
        <source>Iter Tonemapping Brillanz</source>
        <translation>Iterative tone mapping brilliance</translation>
    </message>
    <message>
        <source>Kantenverstärker</source>
        <translation>Edge enhancer</translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation>Hue edge enhancer</translation>
    </message>
    <message>
        <source>künstlerischer Kantenverstärker</source>
        <translation>Artistic edge enhancer</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Gemälde</source>
        <translation>Painting</translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation>Bloom</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Radius</source>
        <translation>How far the glow spreads.</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Stärke</source>
        <translation>How strong the glow is.</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Temperatur</source>
        <translation>The color temperature of the glow.</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>cold</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Maskierung</source>
        <translation>Where the glow arises: only in bright areas or also in darker ones.</translation>
    </message>
    <message>
        <source>Erosion</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>Dilatation</source>
        <translation>Dilation</translation>
    </message>
    <message>
        <source>Doppler</source>
        <translation>Doppler</translation>
    </message>
    <message>
        <source>Artefakte reduzieren</source>
        <translation>Reduce artifacts</translation>
    </message>
    <message>
        <source>Streuung</source>
        <translation>Scatter</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dither</translation>
    </message>
    <message>
        <source>Dither (Floyd Steinberg)</source>
        <translation>Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren</source>
        <translation>Reduce camera shake</translation>
    </message>
    <message>
        <source>Verwacklung</source>
        <translation>Camera shake</translation>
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
        <translation>Fineness</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>fein</source>
        <translation>fine</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>Artefakte</source>
        <translation>Artifacts</translation>
    </message>
    <message>
        <source>Rauschreduktion</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren (Farbe)</source>
        <translation>Reduce camera shake (color)</translation>
    </message>
    <message>
        <source>gerichtete Weichzeichnung</source>
        <translation>Directional blur</translation>
    </message>
    <message>
        <source>matt</source>
        <translation>matt</translation>
    </message>
    <message>
        <source>leuchtend</source>
        <translation>luminous</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Bewegungsunschärfe reduzieren</source>
        <translation>Reduce motion blur</translation>
    </message>
    <message>
        <source>Kreis-Weichzeichnung</source>
        <translation>Radial blur</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>short</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>long</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>adaptive Bildschärfe</source>
        <translation>Adaptive sharpness</translation>
    </message>
    <message>
        <source>Farbkorrektur</source>
        <translation>Color correction</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Lens correction</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Barrel</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Pincushion</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Chromatische Verschiebung</source>
        <translation>Chromatic shift</translation>
    </message>
    <message>
        <source>Beugung</source>
        <translation>Diffraction</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Twist</translation>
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
        <translation>2x</translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Horizont ausrichten</source>
        <translation>Straighten horizon</translation>
    </message>
    <message>
        <source>Bogenminuten</source>
        <translation>Arc minutes</translation>
    </message>
    <message>
        <source>&apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <source>Motiv verkleinern</source>
        <translation>Shrink subject</translation>
    </message>
    <message>
        <source>halbiert</source>
        <translation>halved</translation>
    </message>
    <message>
        <source>Chromatische Korrektur</source>
        <translation>Chromatic correction</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Green diffraction</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Blue diffraction</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Red diffraction</translation>
    </message>
    <message>
        <source>Trapez entzerren</source>
        <translation>Correct keystone</translation>
    </message>
    <message>
        <source>Trapez</source>
        <translation>Keystone</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>Strecken</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation>Correct perspective</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation>Bulge</translation>
    </message>
    <message>
        <source>Verzerrung</source>
        <translation>Distortion</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Verwirbeln</source>
        <translation>Swirl</translation>
    </message>
    <message>
        <source>Magnet</source>
        <translation>Magnet</translation>
    </message>
    <message>
        <source>anziehen</source>
        <translation>attract</translation>
    </message>
    <message>
        <source>abstoßen</source>
        <translation>repel</translation>
    </message>
    <message>
        <source>Wave Distort</source>
        <translation>Wave distortion</translation>
    </message>
    <message>
        <source>horizontal Frequenz</source>
        <translation>horizontal frequency</translation>
    </message>
    <message>
        <source>vertikal Frequenz</source>
        <translation>vertical frequency</translation>
    </message>
    <message>
        <source>horizontal Amplitude</source>
        <translation>horizontal amplitude</translation>
    </message>
    <message>
        <source>vertikal Amplitude</source>
        <translation>vertical amplitude</translation>
    </message>
    <message>
        <source>Wellenreflektion</source>
        <translation>Wave reflection</translation>
    </message>
    <message>
        <source>Warp</source>
        <translation>Warp</translation>
    </message>
    <message>
        <source>Rahmen</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Rounding</translation>
    </message>
    <message>
        <source>eckig</source>
        <translation>square</translation>
    </message>
    <message>
        <source>rund</source>
        <translation>round</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Randfarbe</source>
        <translation>Border color</translation>
    </message>
    <message>
        <source>Vignettierung</source>
        <translation>Vignetting</translation>
    </message>
    <message>
        <source>Seitenverhältnis</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Motiv</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Zentrum belichten</source>
        <translation>Brighten center</translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation>Edges</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Fog</translation>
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
        <translation>narrow</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>wide</translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Farbverlauf</source>
        <translation>Color gradient</translation>
    </message>
    <message>
        <source>Helligkeitsverlauf</source>
        <translation>Brightness gradient</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hard</translation>
    </message>
    <message>
        <source>Fokus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Weichzeichnung</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt-shift</translation>
    </message>
    <message>
        <source>Schärfegrenze</source>
        <translation>Focus limit</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>Licht-Bokeh</source>
        <translation>Light bokeh</translation>
    </message>
    <message>
        <source>Blitz</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>Teilung</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>gewogener Schwarz/Weißpunkt</source>
        <translation>Weighted black/white point</translation>
    </message>
    <message>
        <source>RGB Transformation (autom.)</source>
        <translation>RGB transformation (auto)</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>Helligkeit ebnen</source>
        <translation>Even out brightness</translation>
    </message>
    <message>
        <source>Basisfarbe</source>
        <translation>Base color</translation>
    </message>
    <message>
        <source>Histogramm Abgleich</source>
        <translation>Histogram equalization</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamic brightness</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Weißkorrektur</source>
        <translation>White correction</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Farbwert kalibrieren</source>
        <translation>Calibrate color value</translation>
    </message>
    <message>
        <source>Luminanz</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>an</source>
        <translation>on</translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation>Polarizing filter</translation>
    </message>
    <message>
        <source>Nebel reduzieren</source>
        <translation>Reduce haze</translation>
    </message>
    <message>
        <source>Spiegelung links-rechts</source>
        <translation>Mirror left-right</translation>
    </message>
    <message>
        <source>Spiegelung oben-unten</source>
        <translation>Mirror top-bottom</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaleidoscope</translation>
    </message>
    <message>
        <source>Ecken</source>
        <translation>Corners</translation>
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
        <translation>Abstract painting</translation>
    </message>
    <message>
        <source>Pinsel</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>Aufloesen</source>
        <translation>Dissolve</translation>
    </message>
    <message>
        <source>Fotostil: Indian Summer</source>
        <translation>Photo style: Indian summer</translation>
    </message>
    <message>
        <source>Fotostil: Buttercream</source>
        <translation>Photo style: buttercream</translation>
    </message>
    <message>
        <source>Fotostil: Lith-Print</source>
        <translation>Photo style: lith print</translation>
    </message>
    <message>
        <source>Fotostil: Infrarot</source>
        <translation>Photo style: infrared</translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation>Photo style: cross processing</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation>Photo style: Holga</translation>
    </message>
    <message>
        <source>Fotostil: Lomo</source>
        <translation>Photo style: Lomo</translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation>Photo style: Orton</translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation>Photo style: Dragan</translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation>Photo style: high key</translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation>Bleach</translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation>Photo style: low key</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelautomaticbwpoint</source>
        <translation>Automatic black/white point: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelmanualbwpoint</source>
        <translation>Manual black/white point: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelManualRGBpoint</source>
        <translation>Manual RGB point: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorIntensity</source>
        <translation>Color vibrancy: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorVibrance</source>
        <translation>Vibrance: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradationLagrange</source>
        <translation>Tone curve: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogGradationLagrange</source>
        <translation>Tone curve (logarithmic): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustLuminance</source>
        <translation>Adjust levels: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorGradation</source>
        <translation>Color channel curves: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogColorGradation</source>
        <translation>Color channel curves (logarithmic): a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBasicTools</source>
        <translation>Brightness, contrast, gamma: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightRecover</source>
        <translation>Recover highlights: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightProtect</source>
        <translation>Recover highlights (extended): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightShadow</source>
        <translation>Adjust highlights/shadows: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorLightShadow</source>
        <translation>Tint highlights/shadows: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGammaColor</source>
        <translation>Color channel gamma: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorBalance</source>
        <translation>Color balance: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorExchange</source>
        <translation>Channel mixer: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTemperature</source>
        <translation>Color temperature: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDaytime</source>
        <translation>Time of day: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGreyscale</source>
        <translation>Grayscale conversion: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorFilter</source>
        <translation>Color filter: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUnderWater</source>
        <translation>Underwater: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSolarize</source>
        <translation>Solarize: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOriginalBlend</source>
        <translation>Blend in original image: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorMix</source>
        <translation>Mix in hue: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTint</source>
        <translation>Gray ink: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRedEyes</source>
        <translation>Red eyes: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHSL</source>
        <translation>Hue, saturation, exposure: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustHSL</source>
        <translation>Correct hue: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPopart</source>
        <translation>Pop art: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPsycho</source>
        <translation>Psychedelic: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueShift</source>
        <translation>Adjust hues: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueExpose</source>
        <translation>Expose hues: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelpercentbwpoint</source>
        <translation>Adjust percentiles: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWhitebalance</source>
        <translation>Manual white balance: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBleachBypass</source>
        <translation>Bleach bypass: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSinCity</source>
        <translation>Sin City: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelInvSinCity</source>
        <translation>Sin City inverted: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNegative</source>
        <translation>Negative: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSepia</source>
        <translation>Sepia toning: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPosterize</source>
        <translation>Posterize: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSigmoidColor</source>
        <translation>Color channel sigmoid: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPalette</source>
        <translation>Color palette: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMedian</source>
        <translation>Noise reduction (median): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseAverage</source>
        <translation>Noise reduction: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMinMax</source>
        <translation>Noise reduction (min-max): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContrast</source>
        <translation>Local contrast: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalWhitebalance</source>
        <translation>Automatic local white balance: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticAberration</source>
        <translation>Correct chromatic aberrations: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumHD</source>
        <translation>Luminance noise reduction (HD): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumIterHD</source>
        <translation>Luminance noise reduction (HD iterative): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumUHD</source>
        <translation>Luminance noise reduction (UHD): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseHD</source>
        <translation>Chrominance noise reduction (HD): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDeNoiseLumHD</source>
        <translation>Mask: luminance noise reduction (HD): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLocalContrast</source>
        <translation>Local contrast (mask): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseGapfill</source>
        <translation>Noise reduction (gap fill): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSharpen</source>
        <translation>Sharpen: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSmooth</source>
        <translation>Hue blur: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSkySmooth</source>
        <translation>Sky noise reduction: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNeonLight</source>
        <translation>Neon glow: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientHDSharpen</source>
        <translation>Sharpen (HD gradient): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSoften</source>
        <translation>Noise reduction (soft): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContour</source>
        <translation>Local contour: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorContrast</source>
        <translation>Color contrast: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorClouds</source>
        <translation>Color blotch noise reduction: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseBanding</source>
        <translation>Noise reduction (banding): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseFlatten</source>
        <translation>Noise reduction (smooth areas): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseColor</source>
        <translation>Noise reduction (color): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseRecover</source>
        <translation>Restore details: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDSharpen</source>
        <translation>Sharpen chrominance (HD): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDLumSharpen</source>
        <translation>Sharpen luminance (HD): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUHDLumSharpen</source>
        <translation>Sharpen luminance (UHD): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHDLumSharpen</source>
        <translation>Mask: sharpen luminance (HD): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRGBTransform</source>
        <translation>RGB transformation: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedRGB</source>
        <translation>Weighted color channels: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddGrain</source>
        <translation>Add grain: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFractalGrain</source>
        <translation>Fractal grain: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAnalogGrain</source>
        <translation>Film grain: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContrast</source>
        <translation>Soft contrast: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLuminanceContrast</source>
        <translation>Luminance contrast: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftDetail</source>
        <translation>Soft details: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContour</source>
        <translation>Soft contour: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRGBContrast</source>
        <translation>Intense glow: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftBorderlight</source>
        <translation>Edge light distribution: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseVariance</source>
        <translation>Noise reduction (variance): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseIterative</source>
        <translation>Noise reduction (iterative): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChannelSmooth</source>
        <translation>Color channel blur: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageSmooth</source>
        <translation>Edge-preserving blur: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussSmooth</source>
        <translation>Gaussian blur: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussAura</source>
        <translation>Aura: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVeilingGlare</source>
        <translation>Veiling glare: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceChroma</source>
        <translation>Balance chrominance: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLumRetinex</source>
        <translation>Tone mapping color constancy: a filter of the “Tone mapping” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMitercontrast</source>
        <translation>Iterative tone mapping contrast: a filter of the “Tone mapping” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMiterbrillance</source>
        <translation>Iterative tone mapping brilliance: a filter of the “Tone mapping” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelEnhance</source>
        <translation>Edge enhancer: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorEnhance</source>
        <translation>Hue edge enhancer: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelArtworkEnhance</source>
        <translation>Artistic edge enhancer: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOilpaint</source>
        <translation>Painting: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageBloom</source>
        <translation>Bloom: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelErode</source>
        <translation>Erosion: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDilate</source>
        <translation>Dilation: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDoppler</source>
        <translation>Doppler: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRemoveArtifacts</source>
        <translation>Reduce artifacts: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDitherFS</source>
        <translation>Dither (Floyd-Steinberg): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelSharpen</source>
        <translation>Reduce camera shake: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelRGBSharpen</source>
        <translation>Reduce camera shake (color): a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirBlur</source>
        <translation>Directional blur: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirSharpen</source>
        <translation>Reduce motion blur: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRadialBlur</source>
        <translation>Radial blur: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSharpen</source>
        <translation>Adaptive sharpness: a filter of the “Enhance” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensCorrection</source>
        <translation>Lens correction: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticMove</source>
        <translation>Chromatic shift: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRotate</source>
        <translation>Rotation: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorizon</source>
        <translation>Straighten horizon: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddFrame</source>
        <translation>Shrink subject: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticZoom</source>
        <translation>Chromatic correction: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTrapez</source>
        <translation>Correct keystone: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPerspective</source>
        <translation>Correct perspective: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOffset</source>
        <translation>Offset: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirbag</source>
        <translation>Bulge: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTwirl</source>
        <translation>Swirl: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMagnet</source>
        <translation>Magnet: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaveDistort</source>
        <translation>Wave distortion: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWarp</source>
        <translation>Warp: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBorder</source>
        <translation>Frame: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVignette</source>
        <translation>Vignetting: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCenterLight</source>
        <translation>Brighten center: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltFog</source>
        <translation>Fog: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltColor</source>
        <translation>Color gradient: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltGamma</source>
        <translation>Brightness gradient: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFocus</source>
        <translation>Focus: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltShift</source>
        <translation>Tilt-shift: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehBlur</source>
        <translation>Bokeh: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehLight</source>
        <translation>Light bokeh: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlash</source>
        <translation>Flash: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedBW</source>
        <translation>Weighted black/white point: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAutoRGBTransform</source>
        <translation>RGB transformation (auto): a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlattenLuminance</source>
        <translation>Even out brightness: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHistogramEqualize</source>
        <translation>Histogram equalization: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDynamicLuminance</source>
        <translation>Dynamic brightness: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBWcorrection</source>
        <translation>White correction: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelToneCalibrate</source>
        <translation>Calibrate color value: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelYeartime</source>
        <translation>Season: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolfilter</source>
        <translation>Polarizing filter: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReduceFog</source>
        <translation>Reduce haze: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorMirror</source>
        <translation>Mirror left-right: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVerMirror</source>
        <translation>Mirror top-bottom: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKaleidoskop</source>
        <translation>Kaleidoscope: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPointilize</source>
        <translation>Abstract painting: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDissolve</source>
        <translation>Dissolve: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleIndianSummer</source>
        <translation>Photo style: Indian summer: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleButtercream</source>
        <translation>Photo style: buttercream: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLithPrint</source>
        <translation>Photo style: lith print: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleInfrared</source>
        <translation>Photo style: infrared: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleCross</source>
        <translation>Photo style: cross processing: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHolga</source>
        <translation>Photo style: Holga: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLomo</source>
        <translation>Photo style: Lomo: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleOrton</source>
        <translation>Photo style: Orton: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleDragan</source>
        <translation>Photo style: Dragan: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHighKey</source>
        <translation>Photo style: high key: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLowKey</source>
        <translation>Photo style: low key: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>Bleistiftzeichnung</source>
        <translation>Pencil drawing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPencilPaint</source>
        <translation>Pencil drawing: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Linienstärke</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>tooltip AR Pencil Linienstärke</source>
        <translation>How wide the strokes along edges are drawn.</translation>
    </message>
    <message>
        <source>Linienhärte</source>
        <translation>Line hardness</translation>
    </message>
    <message>
        <source>tooltip AR Pencil Linienhärte</source>
        <translation>How dark and hard the strokes become.</translation>
    </message>
    <message>
        <source>tooltip AR Pencil Maskierung</source>
        <translation>How strongly the drawing covers the photo, by brightness.</translation>
    </message>
    <message>
        <source>Mandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMandelbrot</source>
        <translation>Mandelbrot: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>FarbOffset</source>
        <translation>Color offset</translation>
    </message>
    <message>
        <source>C64 Farben</source>
        <translation>C64 colors</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelC64</source>
        <translation>C64 colors: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>grob</source>
        <translation>coarse</translation>
    </message>
    <message>
        <source>Buntstiftzeichnung</source>
        <translation>Color pencil drawing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPencilPaint</source>
        <translation>Color pencil drawing: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Comic-Stil</source>
        <translation>Comic style</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelComicPaint</source>
        <translation>Comic style: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Radius</source>
        <translation>How far around each pixel the lines are looked for.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Linienstärke</source>
        <translation>How strongly the lines along edges are drawn.</translation>
    </message>
    <message>
        <source>Solarisierung</source>
        <translation>Solarization</translation>
    </message>
    <message>
        <source>tooltip AR Comic Solarisierung</source>
        <translation>How strongly the brightness of the areas is solarized.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Abstufungen</source>
        <translation>How many brightness steps the areas keep.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Farbe</source>
        <translation>The color of the lines.</translation>
    </message>
    <message>
        <source>Lichttuner</source>
        <translation>Light tuner</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightTuner</source>
        <translation>Light tuner: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Lichtschärfe</source>
        <translation>Light sharpness</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Wax painting</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaxPaint</source>
        <translation>Wax painting: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Folie</source>
        <translation>Foil</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPlastics</source>
        <translation>Foil: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>solide</source>
        <translation>solid</translation>
    </message>
    <message>
        <source>Didu-Reflektor</source>
        <translation>Didu reflector</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddReflector</source>
        <translation>Didu reflector: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>Weiches Relief</source>
        <translation>Soft relief</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRelief</source>
        <translation>Soft relief: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Farbtonung</source>
        <translation>Toning</translation>
    </message>
    <message>
        <source>Sternenhimmel</source>
        <translation>Starry sky</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStars</source>
        <translation>Starry sky: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Himmelschärfe</source>
        <translation>Sky selectivity</translation>
    </message>
    <message>
        <source>Horizont</source>
        <translation>Horizon</translation>
    </message>
    <message>
        <source>Spiegelung</source>
        <translation>Reflection</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReflection</source>
        <translation>Reflection: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>flach</source>
        <translation>flat</translation>
    </message>
    <message>
        <source>Brechung</source>
        <translation>Ripple</translation>
    </message>
    <message>
        <source>Linsenreflexion</source>
        <translation>Lens flare</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensFlare</source>
        <translation>Lens flare: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Intensität</source>
        <translation>How bright the light of the source becomes.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Größe</source>
        <translation>How large the light elements become.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Form</source>
        <translation>Shape of the elements: from a diamond through a circle to a rectangle.</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Strahlen</source>
        <translation>Rays</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Streaks</source>
        <translation>Number of rays around each element.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Streaksize</source>
        <translation>How strongly the rays stand out.</translation>
    </message>
    <message>
        <source>hcoh</source>
        <translation>high</translation>
    </message>
    <message>
        <source>Lichtquelle</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Lichtquelle</source>
        <translation>Where the light source lies in the picture.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Farbton</source>
        <translation>Color of the light.</translation>
    </message>
    <message>
        <source>Lichtschein</source>
        <translation>Lens glow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensGlow</source>
        <translation>Lens glow: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Regenbogen</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRegenbogen</source>
        <translation>Rainbow: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Intensität</source>
        <translation>How strongly the rainbow shines.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Radius</source>
        <translation>Radius of the arc.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Breite</source>
        <translation>Width of the color band.</translation>
    </message>
    <message>
        <source>Bogen links</source>
        <translation>Arc left</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Links</source>
        <translation>How far the arc reaches on the left.</translation>
    </message>
    <message>
        <source>Bogen rechts</source>
        <translation>Arc right</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Rechts</source>
        <translation>How far the arc reaches on the right.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Position</source>
        <translation>Center of the arc.</translation>
    </message>
    <message>
        <source>Polarlicht</source>
        <translation>Northern lights</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolarLight</source>
        <translation>Northern lights: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Intensität</source>
        <translation>How bright the light curtains shine.</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Höhe</source>
        <translation>How high the light curtains reach.</translation>
    </message>
    <message>
        <source>Fluktuation</source>
        <translation>Fluctuation</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Fluktuation</source>
        <translation>How strongly the curtains waver.</translation>
    </message>
    <message>
        <source>Variante</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Variante</source>
        <translation>Picks another shape of the curtains.</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Position</source>
        <translation>Base line the curtains hang from.</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Farbton</source>
        <translation>Color of the northern lights.</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOrnament</source>
        <translation>Ornament: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Ausdehnung</source>
        <translation>Extent</translation>
    </message>
    <message>
        <source>Anziehung</source>
        <translation>Attraction</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Halftone</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHalftone</source>
        <translation>Halftone: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Kirlian Leuchten</source>
        <translation>Kirlian glow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKirlian</source>
        <translation>Kirlian glow: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glättung</source>
        <translation>How much the direction field of the light streaks is smoothed.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Länge</source>
        <translation>How far the light streaks reach from the edges.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glow</source>
        <translation>How brightly the light streaks glow.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Bild</source>
        <translation>How much of the picture stays beneath the glow.</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Basis</source>
        <translation>Whether the streaks run toward the bright or the dark side of the edges.</translation>
    </message>
    <message>
        <source>Kohäsion</source>
        <translation>Cohesion</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Kohäsion</source>
        <translation>How strongly the streaks follow the edges on their way.</translation>
    </message>
    <message>
        <source>Unruhe</source>
        <translation>Unrest</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Unruhe</source>
        <translation>How restlessly the streaks wander at random.</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Farbton</source>
        <translation>The color the streaks fade toward.</translation>
    </message>
    <message>
        <source>Feuer</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFire</source>
        <translation>Fire: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Flammen</source>
        <translation>Flames</translation>
    </message>
    <message>
        <source>tooltip AR Fire Flammen</source>
        <translation>How softly the flames are shaped.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Länge</source>
        <translation>How long the flames become.</translation>
    </message>
    <message>
        <source>Hitze</source>
        <translation>Heat</translation>
    </message>
    <message>
        <source>tooltip AR Fire Hitze</source>
        <translation>How brightly the flames burn.</translation>
    </message>
    <message>
        <source>heiß</source>
        <translation>hot</translation>
    </message>
    <message>
        <source>tooltip AR Fire Aura</source>
        <translation>How strong the soft aura around the flames is.</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>tooltip AR Fire Wind</source>
        <translation>Where the wind drives the flames.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Kohäsion</source>
        <translation>How strongly the flames follow the edges.</translation>
    </message>
    <message>
        <source>LEER</source>
        <translation>EMPTY</translation>
    </message>
    <message>
        <source>tooltip AR Fire LEER</source>
        <translation>Has no effect.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Farbton</source>
        <translation>The color of the flame tips.</translation>
    </message>
    <message>
        <source>Rauch</source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSmoke</source>
        <translation>Smoke: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Glättung</source>
        <translation>How soft the smoke becomes.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke LEER</source>
        <translation>Has no effect.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Dichte</source>
        <translation>How dense the smoke is.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wind</source>
        <translation>Where the wind drives the smoke.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Kohäsion</source>
        <translation>How strongly the smoke follows the edges.</translation>
    </message>
    <message>
        <source>Wirbel</source>
        <translation>Swirl</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wirbel</source>
        <translation>How strongly the smoke swirls.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Zufall</source>
        <translation>Picks another swirl pattern.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Farbton</source>
        <translation>The color of the smoke.</translation>
    </message>
    <message>
        <source>Kirlian Weichzeichnung</source>
        <translation>Kirlian blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftKirlian</source>
        <translation>Kirlian blur: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Glättung</source>
        <translation>How much the direction field is smoothed.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Länge</source>
        <translation>How far the picture is smeared.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Kohäsion</source>
        <translation>How strongly and in which direction the picture flows along the edges.</translation>
    </message>
    <message>
        <source>Verflüssigen</source>
        <translation>Liquefy</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFluidKirlian</source>
        <translation>Liquefy: a filter of the “Smoothing” group.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Glättung</source>
        <translation>How much the direction field is smoothed.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Länge</source>
        <translation>How far the picture melts.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Kohäsion</source>
        <translation>How strongly and in which direction the picture melts.</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRain</source>
        <translation>Rain: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Hatching</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHatching</source>
        <translation>Hatching: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Schnee</source>
        <translation>Snow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSnow</source>
        <translation>Snow: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Air bubbles</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirBubbles</source>
        <translation>Air bubbles: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Emitter</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Soap bubbles</translation>
    </message>
    <message>
        <source>Pinselzeichnung</source>
        <translation>Brush drawing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPainting</source>
        <translation>Brush drawing: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Barock Gemälde</source>
        <translation>Baroque painting</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOelbild</source>
        <translation>Baroque painting: a filter of the “Artistic” group.</translation>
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
        <translation>Polygonize: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Radius</source>
        <translation>How far the edge search reaches around each point.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Feinheit</source>
        <translation>How many polygons divide the picture: fine gives small polygons.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Relief</source>
        <translation>How strongly the polygons are lit as a relief.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Ecken</source>
        <translation>Triangles or quadrilaterals.</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Umranden</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Umranden</source>
        <translation>How clearly the polygon borders are drawn in the outline color.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Struktur</source>
        <translation>How much of the photo’s brightness returns into the flat areas.</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Auflösen</source>
        <translation>How similar polygons must be to merge into one.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Randfarbe</source>
        <translation>The color of the polygon borders.</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Light painting</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightPaint</source>
        <translation>Light painting: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Intensität</source>
        <translation>How brightly the edges glow.</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Kontrast</source>
        <translation>How strong an edge must be to glow.</translation>
    </message>
    <message>
        <source>tooltip LI LightPaint Sättigung</source>
        <translation>Gray to the left, the photo’s colors in the middle, stronger colors to the right.</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>gray</translation>
    </message>
    <message>
        <source>bunt</source>
        <translation>colorful</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Glätten</source>
        <translation>How far the glow spreads.</translation>
    </message>
    <message>
        <source>Blenden</source>
        <translation>Blend</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Blenden</source>
        <translation>How much of the photo stays visible under the light.</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Brush strokes</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPaintbrush</source>
        <translation>Brush strokes: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Schichten</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Kreidezeichnung</source>
        <translation>Chalk drawing</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Texture (fabric)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCloth</source>
        <translation>Texture (fabric): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Typ</source>
        <translation>Which texture is laid over the photo.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Feinheit</source>
        <translation>How finely the texture is tiled over the picture.</translation>
    </message>
    <message>
        <source>Prägung</source>
        <translation>Embossing</translation>
    </message>
    <message>
        <source>tooltip LI Structure Prägung</source>
        <translation>How strongly the relief shades the photo.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Unschärfe</source>
        <translation>How far the relief displaces the photo.</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Texture (linen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLinen</source>
        <translation>Texture (linen): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Texture (cracks)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCrack</source>
        <translation>Texture (cracks): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Texture (stone)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureStone</source>
        <translation>Texture (stone): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Winkel</source>
        <translation>Rotation of the texture.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Position</source>
        <translation>Shift of the texture.</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Texture (paper)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePaper</source>
        <translation>Texture (paper): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Farbton</source>
        <translation>Color the shading is tinted towards.</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Texture (metals)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureMetal</source>
        <translation>Texture (metals): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Lichtquelle</source>
        <translation>Where the light comes from.</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Texture (waves)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureWave</source>
        <translation>Texture (waves): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Texture (projection)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureProjection</source>
        <translation>Texture (projection): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Belichtungszeit</source>
        <translation>How strongly the projected photo outshines the surface.</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Perspektive</source>
        <translation>Perspective</translation>
    </message>
    <message>
        <source>tooltip LI Structure Perspektive</source>
        <translation>How little the projected picture shrinks towards the center.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Spiegelung</source>
        <translation>Turns the projected picture by 180°.</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Texture (vignette)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureVignette</source>
        <translation>Texture (vignette): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip LI StructureVignette Vignette</source>
        <translation>How strongly the vignette darkens (or lightens).</translation>
    </message>
    <message>
        <source>tooltip LI StructureVignette Rundung</source>
        <translation>How far the vignette is pushed towards the edges.</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Texture (puzzle)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePuzzle</source>
        <translation>Texture (puzzle): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlags</source>
        <translation>Flags: a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip CO Flags Typ</source>
        <translation>Which flag is mixed in.</translation>
    </message>
    <message>
        <source>tooltip CO Flags Intensity</source>
        <translation>How strongly the flag covers the photo.</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motifs (soccer)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMotiv</source>
        <translation>Motifs (soccer): a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>tooltip CO Motiv Typ</source>
        <translation>Which motif is mixed in.</translation>
    </message>
    <message>
        <source>tooltip CO Motiv Intensity</source>
        <translation>How strongly the motif tints the photo.</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motifs (Halloween)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHWMotiv</source>
        <translation>Motifs (Halloween): a filter of the “Color” group.</translation>
    </message>
    <message>
        <source>Schwarz-Weiß</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBlackWhite</source>
        <translation>Black and white: a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip LI BlackWhite Radius</source>
        <translation>Size of the neighborhood that sets the threshold.</translation>
    </message>
    <message>
        <source>tooltip LI BlackWhite Weißpunkt</source>
        <translation>From which share of the neighborhood a pixel turns white.</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>black</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>white</translation>
    </message>
    <message>
        <source>Didu Mosaik</source>
        <translation>Didu mosaic</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDiduMosaik</source>
        <translation>Didu mosaic: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Ausschnitte</source>
        <translation>Sections</translation>
    </message>
    <message>
        <source>Tonung</source>
        <translation>Toning</translation>
    </message>
    <message>
        <source>original</source>
        <translation>original</translation>
    </message>
    <message>
        <source>Didu Themen-Mosaik</source>
        <translation>Didu theme mosaic</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelThemeMosaik</source>
        <translation>Didu theme mosaic: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Bubble-Tea</source>
        <translation>Bubble tea</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBubble</source>
        <translation>Bubble tea: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip LI BlackWhite Maskierung</source>
        <translation>How strongly black and white replaces the photo, by brightness.</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMoon</source>
        <translation>Moon: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>zunehmend</source>
        <translation>waxing</translation>
    </message>
    <message>
        <source>Neumond</source>
        <translation>new moon</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Glass pane</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGlasStruct</source>
        <translation>Glass pane: a filter of the “Geometry” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoapBubbles</source>
        <translation>Soap bubbles: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChalkPaint</source>
        <translation>Chalk drawing: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Struktur (Glow)</source>
        <translation>Texture (glow)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureGlow</source>
        <translation>Texture (glow): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Größe</source>
        <translation>How large the light texture lies over the picture.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Intensität</source>
        <translation>How strongly the light is added to the picture.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Farbe</source>
        <translation>Shifts the hue of the light.</translation>
    </message>
    <message>
        <source>links drehen</source>
        <translation>turn left</translation>
    </message>
    <message>
        <source>rechts drehen</source>
        <translation>turn right</translation>
    </message>
    <message>
        <source>tooltip LI Structure Sättigung</source>
        <translation>How strongly the light is colored.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Maskierung</source>
        <translation>How much light each brightness of the picture receives.</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Light frame</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightBorder</source>
        <translation>Light frame: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Aura</source>
        <translation>Strength and reach of the soft halo.</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Light leak</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFaultExposure</source>
        <translation>Light leak: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Texture (toning)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureTone</source>
        <translation>Texture (toning): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>tief</source>
        <translation>deep</translation>
    </message>
    <message>
        <source>bleichen</source>
        <translation>bleach</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Cubes</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCubify</source>
        <translation>Cubes: a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Rand</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Texture (dust)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDust</source>
        <translation>Texture (dust): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Texture (light)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLight</source>
        <translation>Texture (light): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Struktur (Spot)</source>
        <translation>Texture (spotlight)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureSpot</source>
        <translation>Texture (spotlight): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Texture (fireworks)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFirework</source>
        <translation>Texture (fireworks): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Texture (double exposure)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDouble</source>
        <translation>Texture (double exposure): a filter of the “Exposure” group.</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Texture (film frame)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFilmframe</source>
        <translation>Texture (film frame): a filter of the “Artistic” group.</translation>
    </message>
    <message>
        <source>Maske entfernen</source>
        <translation>Remove mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskRemove</source>
        <translation>Remove mask: a filter of the “Masks” group. The filters that follow act on the whole image again.</translation>
    </message>
    <message>
        <source>Maske Details</source>
        <translation>Detail mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDetail</source>
        <translation>Detail mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Luminanz</source>
        <translation>Luminance mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLuminance</source>
        <translation>Luminance mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Sättigung</source>
        <translation>Saturation mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskSaturation</source>
        <translation>Saturation mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Farbe</source>
        <translation>Color mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskColor</source>
        <translation>Color mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Lichter</source>
        <translation>Highlights mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHighlights</source>
        <translation>Highlights mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Schatten</source>
        <translation>Shadows mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskShadows</source>
        <translation>Shadows mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Rotkanal</source>
        <translation>Red channel mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelR</source>
        <translation>Red channel mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Grünkanal</source>
        <translation>Green channel mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelG</source>
        <translation>Green channel mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Blaukanal</source>
        <translation>Blue channel mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelB</source>
        <translation>Blue channel mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Luminanzbereich</source>
        <translation>Luminance range mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskMinMax</source>
        <translation>Luminance range mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
    <message>
        <source>Maske Gradation</source>
        <translation>Tone curve mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskGradation</source>
        <translation>Tone curve mask: a filter of the “Masks” group. The filters that follow act only where the mask is bright.</translation>
    </message>
</context>
<context>
    <name>PPPreset</name>
    <message>
        <source>Klare Linien in Grau</source>
        <translation>Clear lines in gray</translation>
    </message>
    <message>
        <source>Betonte Strukturen</source>
        <translation>Emphasized structures</translation>
    </message>
    <message>
        <source>Pop-Art Plakat</source>
        <translation>Pop art poster</translation>
    </message>
    <message>
        <source>Alte Erinnerung in Sepia</source>
        <translation>Old memory in sepia</translation>
    </message>
    <message>
        <source>Solarisiert</source>
        <translation>Solarized</translation>
    </message>
    <message>
        <source>Warmes Abendlicht</source>
        <translation>Warm evening light</translation>
    </message>
    <message>
        <source>Kühle Weite mit Tiefe</source>
        <translation>Cool expanse with depth</translation>
    </message>
    <message>
        <source>Natürlich klar</source>
        <translation>Naturally clear</translation>
    </message>
    <message>
        <source>Schatten sanft aufgehellt</source>
        <translation>Gently brightened shadows</translation>
    </message>
    <message>
        <source>Weiche Hauttöne</source>
        <translation>Soft skin tones</translation>
    </message>
    <message>
        <source>Zarte Blässe</source>
        <translation>Delicate pallor</translation>
    </message>
    <message>
        <source>Traumfarben</source>
        <translation>Dream colors</translation>
    </message>
    <message>
        <source>Tiefsee</source>
        <translation>Deep sea</translation>
    </message>
    <message>
        <source>Sternennacht</source>
        <translation>Starry night</translation>
    </message>
    <message>
        <source>Regenbogen nach dem Schauer</source>
        <translation>Rainbow after the shower</translation>
    </message>
    <message>
        <source>Morgennebel</source>
        <translation>Morning mist</translation>
    </message>
    <message>
        <source>Spiegelsee</source>
        <translation>Mirror lake</translation>
    </message>
    <message>
        <source>Schneetreiben</source>
        <translation>Driving snow</translation>
    </message>
    <message>
        <source>Regentag</source>
        <translation>Rainy day</translation>
    </message>
    <message>
        <source>Sonne im Gegenlicht</source>
        <translation>Sun against the light</translation>
    </message>
    <message>
        <source>Miniaturwelt</source>
        <translation>Miniature world</translation>
    </message>
    <message>
        <source>Herbstleuchten</source>
        <translation>Fall glow</translation>
    </message>
    <message>
        <source>Dramatischer Himmel</source>
        <translation>Dramatic sky</translation>
    </message>
    <message>
        <source>Ausgewogene Brillanz</source>
        <translation>Balanced brilliance</translation>
    </message>
    <message>
        <source>Dunst entfernt</source>
        <translation>Haze removed</translation>
    </message>
    <message>
        <source>Knackige Details</source>
        <translation>Crisp details</translation>
    </message>
    <message>
        <source>Helle Tiefen</source>
        <translation>Bright depths</translation>
    </message>
    <message>
        <source>Ausgeglichenes Licht</source>
        <translation>Even light</translation>
    </message>
    <message>
        <source>Leuchtendes Grün</source>
        <translation>Vivid green</translation>
    </message>
    <message>
        <source>Analoger Farbfilm</source>
        <translation>Analog color film</translation>
    </message>
    <message>
        <source>Sanft und warm</source>
        <translation>Soft and warm</translation>
    </message>
    <message>
        <source>Klare Luft am Meer</source>
        <translation>Clear sea air</translation>
    </message>
    <message>
        <source>Infrarotlicht</source>
        <translation>Infrared light</translation>
    </message>
    <message>
        <source>Kirlian-Aura</source>
        <translation>Kirlian aura</translation>
    </message>
    <message>
        <source>Verflüssigte Welt</source>
        <translation>Liquefied world</translation>
    </message>
    <message>
        <source>Feuersbrunst</source>
        <translation>Blaze</translation>
    </message>
    <message>
        <source>Rauchschwaden</source>
        <translation>Drifting smoke</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaleidoscope</translation>
    </message>
    <message>
        <source>Spiegelwelt</source>
        <translation>Mirror world</translation>
    </message>
    <message>
        <source>Doppelbelichtung mit Lichtkreisen</source>
        <translation>Double exposure with circles of light</translation>
    </message>
    <message>
        <source>Seifenblasenwelt</source>
        <translation>Soap bubble world</translation>
    </message>
    <message>
        <source>Polarlichtnacht</source>
        <translation>Northern lights night</translation>
    </message>
    <message>
        <source>Bleistiftskizze</source>
        <translation>Pencil sketch</translation>
    </message>
    <message>
        <source>Buntstift-Entwurf</source>
        <translation>Colored pencil draft</translation>
    </message>
    <message>
        <source>Blaupause</source>
        <translation>Blueprint</translation>
    </message>
    <message>
        <source>Gerade Fluchten</source>
        <translation>Straight vanishing lines</translation>
    </message>
    <message>
        <source>Verwittertes Gemäuer</source>
        <translation>Weathered masonry</translation>
    </message>
    <message>
        <source>Polygonfassade</source>
        <translation>Polygon facade</translation>
    </message>
    <message>
        <source>Würfelmosaik</source>
        <translation>Cube mosaic</translation>
    </message>
    <message>
        <source>Grafisches Schwarzweiß</source>
        <translation>Graphic black and white</translation>
    </message>
    <message>
        <source>Im Laternenlicht</source>
        <translation>In the lamplight</translation>
    </message>
    <message>
        <source>Gehämmertes Metall</source>
        <translation>Hammered metal</translation>
    </message>
    <message>
        <source>Radierung in Sepia</source>
        <translation>Etching in sepia</translation>
    </message>
    <message>
        <source>Barockes Ölgemälde</source>
        <translation>Baroque oil painting</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Brush strokes</translation>
    </message>
    <message>
        <source>Kreide auf Tafel</source>
        <translation>Chalk on blackboard</translation>
    </message>
    <message>
        <source>Comic</source>
        <translation>Comic</translation>
    </message>
    <message>
        <source>Heimcomputer-Pixel</source>
        <translation>Home computer pixels</translation>
    </message>
    <message>
        <source>Mosaik</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>Rasterpunkte</source>
        <translation>Halftone dots</translation>
    </message>
    <message>
        <source>Ornamentrahmen</source>
        <translation>Ornamental frame</translation>
    </message>
    <message>
        <source>Aquarell</source>
        <translation>Watercolor</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Light drawing</translation>
    </message>
    <message>
        <source>Vergilbte Fotografie</source>
        <translation>Yellowed photograph</translation>
    </message>
    <message>
        <source>Kinoszene</source>
        <translation>Movie scene</translation>
    </message>
    <message>
        <source>Puzzle</source>
        <translation>Jigsaw puzzle</translation>
    </message>
    <message>
        <source>Lith-Print</source>
        <translation>Lith print</translation>
    </message>
    <message>
        <source>Lomo</source>
        <translation>Lomo</translation>
    </message>
    <message>
        <source>Folienprägung</source>
        <translation>Embossed foil</translation>
    </message>
    <message>
        <source>Zarte Farbtonung</source>
        <translation>Delicate color toning</translation>
    </message>
    <message>
        <source>Auf den Vorhang projiziert</source>
        <translation>Projected onto a curtain</translation>
    </message>
    <message>
        <source>Hinter Glas</source>
        <translation>Behind glass</translation>
    </message>
    <message>
        <source>Fanmeile</source>
        <translation>Fan zone</translation>
    </message>
    <message>
        <source>Halloween-Nacht</source>
        <translation>Halloween night</translation>
    </message>
    <message>
        <source>Abstrakte Malerei</source>
        <translation>Abstract painting</translation>
    </message>
    <message>
        <source>Feuerwerk</source>
        <translation>Fireworks</translation>
    </message>
    <message>
        <source>Weich verwischt</source>
        <translation>Softly smudged</translation>
    </message>
    <message>
        <source>Wachsrelief</source>
        <translation>Wax relief</translation>
    </message>
    <message>
        <source>Orton-Glanz</source>
        <translation>Orton glow</translation>
    </message>
    <message>
        <source>Helles High-Key</source>
        <translation>Bright high key</translation>
    </message>
    <message>
        <source>Dunkles Low-Key</source>
        <translation>Dark low key</translation>
    </message>
    <message>
        <source>Freigestellt mit Bokeh</source>
        <translation>Set apart with bokeh</translation>
    </message>
    <message>
        <source>Klassisches Schwarzweiß</source>
        <translation>Classic black and white</translation>
    </message>
    <message>
        <source>Sanfter Lichtschein</source>
        <translation>Gentle glow of light</translation>
    </message>
    <message>
        <source>Heller Lichtrahmen</source>
        <translation>Bright frame of light</translation>
    </message>
    <message>
        <source>Buttercreme</source>
        <translation>Buttercream</translation>
    </message>
    <message>
        <source>Lichtakzent</source>
        <translation>Accent of light</translation>
    </message>
    <message>
        <source>Holga-Porträt</source>
        <translation>Holga portrait</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>Schwarzweiß Linien</source>
        <translation>black and white lines</translation>
    </message>
    <message>
        <source>Struktur Kontrast</source>
        <translation>structure contrast</translation>
    </message>
    <message>
        <source>Pop-Art bunt</source>
        <translation>pop art colorful</translation>
    </message>
    <message>
        <source>Sepia alt</source>
        <translation>sepia old</translation>
    </message>
    <message>
        <source>Solarisation</source>
        <translation>solarization</translation>
    </message>
    <message>
        <source>Abend Sonne warm</source>
        <translation>evening sun warm</translation>
    </message>
    <message>
        <source>kühl Weite</source>
        <translation>cool expanse</translation>
    </message>
    <message>
        <source>Klarheit Alltag</source>
        <translation>clarity everyday</translation>
    </message>
    <message>
        <source>Schatten Gegenlicht</source>
        <translation>shadows backlight</translation>
    </message>
    <message>
        <source>Haut weich</source>
        <translation>skin soft</translation>
    </message>
    <message>
        <source>blass hell</source>
        <translation>pale bright</translation>
    </message>
    <message>
        <source>Psychedelisch bunt</source>
        <translation>psychedelic colorful</translation>
    </message>
    <message>
        <source>Wasser blau</source>
        <translation>water blue</translation>
    </message>
    <message>
        <source>Nacht Sterne Mond</source>
        <translation>night stars moon</translation>
    </message>
    <message>
        <source>Regenbogen Regen</source>
        <translation>rainbow rain</translation>
    </message>
    <message>
        <source>Nebel Morgen</source>
        <translation>mist morning</translation>
    </message>
    <message>
        <source>Wasser Spiegelung</source>
        <translation>water reflection</translation>
    </message>
    <message>
        <source>Winter Schnee</source>
        <translation>winter snow</translation>
    </message>
    <message>
        <source>Regen grau</source>
        <translation>rain gray</translation>
    </message>
    <message>
        <source>Sonne Gegenlicht</source>
        <translation>sun backlight</translation>
    </message>
    <message>
        <source>Tilt-Shift Miniatur</source>
        <translation>tilt-shift miniature</translation>
    </message>
    <message>
        <source>Herbst Farben</source>
        <translation>fall colors</translation>
    </message>
    <message>
        <source>Himmel Drama</source>
        <translation>sky drama</translation>
    </message>
    <message>
        <source>Tonemapping Brillanz</source>
        <translation>tone mapping brilliance</translation>
    </message>
    <message>
        <source>Dunst Fernsicht</source>
        <translation>haze distant view</translation>
    </message>
    <message>
        <source>Schärfe Details</source>
        <translation>sharpness details</translation>
    </message>
    <message>
        <source>Schatten Helligkeit</source>
        <translation>shadows brightness</translation>
    </message>
    <message>
        <source>Retinex Kontrast</source>
        <translation>Retinex contrast</translation>
    </message>
    <message>
        <source>Natur Laub Farbe</source>
        <translation>nature foliage color</translation>
    </message>
    <message>
        <source>Film Korn analog</source>
        <translation>film grain analog</translation>
    </message>
    <message>
        <source>warm sanft</source>
        <translation>warm soft</translation>
    </message>
    <message>
        <source>Meer Himmel blau</source>
        <translation>sea sky blue</translation>
    </message>
    <message>
        <source>Infrarot Schwarzweiß</source>
        <translation>infrared black and white</translation>
    </message>
    <message>
        <source>Leuchten Aura</source>
        <translation>glow aura</translation>
    </message>
    <message>
        <source>flüssig verzerrt</source>
        <translation>liquid distorted</translation>
    </message>
    <message>
        <source>Feuer Flammen</source>
        <translation>fire flames</translation>
    </message>
    <message>
        <source>Rauch Nebel dunkel</source>
        <translation>smoke fog dark</translation>
    </message>
    <message>
        <source>Spiegel Muster</source>
        <translation>mirror pattern</translation>
    </message>
    <message>
        <source>Spiegel Symmetrie</source>
        <translation>mirror symmetry</translation>
    </message>
    <message>
        <source>Doppelbelichtung Bokeh</source>
        <translation>double exposure bokeh</translation>
    </message>
    <message>
        <source>Blasen verspielt</source>
        <translation>bubbles playful</translation>
    </message>
    <message>
        <source>Nacht Polarlicht</source>
        <translation>night northern lights</translation>
    </message>
    <message>
        <source>Zeichnung Bleistift</source>
        <translation>drawing pencil</translation>
    </message>
    <message>
        <source>Zeichnung Buntstift</source>
        <translation>drawing colored pencil</translation>
    </message>
    <message>
        <source>Plan Zeichnung blau</source>
        <translation>plan drawing blue</translation>
    </message>
    <message>
        <source>Perspektive Linien</source>
        <translation>perspective lines</translation>
    </message>
    <message>
        <source>alt verwittert</source>
        <translation>old weathered</translation>
    </message>
    <message>
        <source>Polygone grafisch</source>
        <translation>polygons graphic</translation>
    </message>
    <message>
        <source>Würfel Muster</source>
        <translation>cubes pattern</translation>
    </message>
    <message>
        <source>Schwarzweiß grafisch</source>
        <translation>black and white graphic</translation>
    </message>
    <message>
        <source>Nacht Laterne Licht</source>
        <translation>night lamp light</translation>
    </message>
    <message>
        <source>Metall Struktur</source>
        <translation>metal texture</translation>
    </message>
    <message>
        <source>Radierung Sepia</source>
        <translation>etching sepia</translation>
    </message>
    <message>
        <source>Gemälde Öl</source>
        <translation>painting oil</translation>
    </message>
    <message>
        <source>Malerei Pinsel</source>
        <translation>painting brush</translation>
    </message>
    <message>
        <source>Kreide Tafel</source>
        <translation>chalk blackboard</translation>
    </message>
    <message>
        <source>Comic Zeichnung</source>
        <translation>comic drawing</translation>
    </message>
    <message>
        <source>Retro Pixel</source>
        <translation>retro pixels</translation>
    </message>
    <message>
        <source>Mosaik</source>
        <translation>mosaic</translation>
    </message>
    <message>
        <source>Raster Druck</source>
        <translation>halftone print</translation>
    </message>
    <message>
        <source>Ornament Rahmen</source>
        <translation>ornament frame</translation>
    </message>
    <message>
        <source>Malerei Aquarell</source>
        <translation>painting watercolor</translation>
    </message>
    <message>
        <source>Licht Linien</source>
        <translation>light lines</translation>
    </message>
    <message>
        <source>alt Fotografie</source>
        <translation>old photograph</translation>
    </message>
    <message>
        <source>Film Kino</source>
        <translation>film movies</translation>
    </message>
    <message>
        <source>Puzzle</source>
        <translation>jigsaw puzzle</translation>
    </message>
    <message>
        <source>Lith Druck</source>
        <translation>lith print</translation>
    </message>
    <message>
        <source>Lomo analog</source>
        <translation>Lomo analog</translation>
    </message>
    <message>
        <source>Folie Relief</source>
        <translation>foil relief</translation>
    </message>
    <message>
        <source>Tonung Farbe</source>
        <translation>toning color</translation>
    </message>
    <message>
        <source>Projektion Vorhang</source>
        <translation>projection curtain</translation>
    </message>
    <message>
        <source>Glas Scheibe</source>
        <translation>glass pane</translation>
    </message>
    <message>
        <source>Flagge Fußball Fan</source>
        <translation>flag soccer fan</translation>
    </message>
    <message>
        <source>Halloween Grusel</source>
        <translation>Halloween spooky</translation>
    </message>
    <message>
        <source>abstrakt Malerei</source>
        <translation>abstract painting</translation>
    </message>
    <message>
        <source>Feuerwerk Nacht</source>
        <translation>fireworks night</translation>
    </message>
    <message>
        <source>verwischt weich</source>
        <translation>smudged soft</translation>
    </message>
    <message>
        <source>Relief Wachs</source>
        <translation>relief wax</translation>
    </message>
    <message>
        <source>Glanz weich</source>
        <translation>glow soft</translation>
    </message>
    <message>
        <source>hell High-Key</source>
        <translation>bright high key</translation>
    </message>
    <message>
        <source>dunkel Low-Key</source>
        <translation>dark low key</translation>
    </message>
    <message>
        <source>Unschärfe Bokeh</source>
        <translation>blur bokeh</translation>
    </message>
    <message>
        <source>Schwarzweiß klassisch</source>
        <translation>black and white classic</translation>
    </message>
    <message>
        <source>Licht Glühen</source>
        <translation>light glow</translation>
    </message>
    <message>
        <source>Rahmen Licht hell</source>
        <translation>frame light bright</translation>
    </message>
    <message>
        <source>pastell warm</source>
        <translation>pastel warm</translation>
    </message>
    <message>
        <source>Licht Reflektor</source>
        <translation>light reflector</translation>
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
        <translation>Loading</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Image preparation</translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation>Loading images</translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation>Image alignment</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation>Exposure optimization</translation>
    </message>
    <message>
        <source>Verlauf aktualisieren</source>
        <translation>Updating history</translation>
    </message>
    <message>
        <source>Tonemapping Family_OSTREL</source>
        <translation>Tone mapping</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Load project</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Saving image</translation>
    </message>
    <message>
        <source>Druck wird vorbereitet</source>
        <translation>Preparing to print</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Create exposure series</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Export exposure series</translation>
    </message>
    <message>
        <source>Textur erzeugen</source>
        <translation>Creating texture</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Load image</translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation>Cleaning up undo data</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Save mask</translation>
    </message>
    <message>
        <source>Texturdatenbank speichern</source>
        <translation>Save texture database</translation>
    </message>
    <message>
        <source>Texturdatenbank einladen</source>
        <translation>Load texture database</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Web-Animation</source>
        <translation>Web animation</translation>
    </message>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>RAW development</translation>
    </message>
    <message>
        <source>Neuberechnung</source>
        <translation>Recalculation</translation>
    </message>
    <message>
        <source>Bildsequenz Stapeln</source>
        <translation>Stacking image sequence</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Batch processing</translation>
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
        <translation>Initializing system</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Programmstarts</source>
        <translation>Program starts</translation>
    </message>
    <message>
        <source>Laden &amp; Speichern</source>
        <translation>Loading &amp; saving</translation>
    </message>
    <message>
        <source>Einzelbilder eingeladen</source>
        <translation>Single images loaded</translation>
    </message>
    <message>
        <source>Ergebnisbilder gespeichert</source>
        <translation>Result images saved</translation>
    </message>
    <message>
        <source>Bestehende Projekte eingeladen</source>
        <translation>Existing projects loaded</translation>
    </message>
    <message>
        <source>Neue Projekte angelegt</source>
        <translation>New projects created</translation>
    </message>
    <message>
        <source>Größte geladene Bilddatei (in Megapixel)</source>
        <translation>Largest image loaded (in megapixels)</translation>
    </message>
    <message>
        <source>An Externe Programme übertragene Bilddateien</source>
        <translation>Images passed to other programs</translation>
    </message>
    <message>
        <source>Vom Plugin importierte Bilddateien</source>
        <translation>Images imported from the plug-in</translation>
    </message>
    <message>
        <source>Einzelbilder per Drag &amp; Drop geladen</source>
        <translation>Single images loaded by drag and drop</translation>
    </message>
    <message>
        <source>Projekte per Drag &amp; Drop geladen</source>
        <translation>Projects loaded by drag and drop</translation>
    </message>
    <message>
        <source>Ordner per Drag &amp; Drop geladen</source>
        <translation>Folders loaded by drag and drop</translation>
    </message>
    <message>
        <source>Post-Processing &amp; Voreinstellungen</source>
        <translation>Post-processing &amp; presets</translation>
    </message>
    <message>
        <source>Aufwendigste Berechnung (in Sekunden)</source>
        <translation>Longest calculation (in seconds)</translation>
    </message>
    <message>
        <source>Voreinstellungen erzeugt</source>
        <translation>Presets created</translation>
    </message>
    <message>
        <source>Voreinstellungen gelöscht</source>
        <translation>Presets deleted</translation>
    </message>
    <message>
        <source>Voreinstellungen umbenannt</source>
        <translation>Presets renamed</translation>
    </message>
    <message>
        <source>Modulnutzung</source>
        <translation>Use of the modules</translation>
    </message>
    <message>
        <source>EXIF-Informationen geöffnet</source>
        <translation>EXIF information opened</translation>
    </message>
    <message>
        <source>Histogramm geöffnet</source>
        <translation>Histogram opened</translation>
    </message>
    <message>
        <source>RAW-Entwicklung geöffnet</source>
        <translation>RAW development opened</translation>
    </message>
    <message>
        <source>Kratzer &amp; Sensorfehlerkorrektur geöffnet</source>
        <translation>Scratch &amp; sensor defect correction opened</translation>
    </message>
    <message>
        <source>lokale Anpassungen geöffnet</source>
        <translation>Local adjustments opened</translation>
    </message>
    <message>
        <source>Verlaufs-Browser geöffnet</source>
        <translation>History browser opened</translation>
    </message>
    <message>
        <source>Einstellungen geöffnet</source>
        <translation>Settings opened</translation>
    </message>
    <message>
        <source>Hilfe geöffnet</source>
        <translation>Help opened</translation>
    </message>
    <message>
        <source>Homepage aufgerufen</source>
        <translation>Homepage visited</translation>
    </message>
    <message>
        <source>About Fenster angezeigt</source>
        <translation>About box shown</translation>
    </message>
    <message>
        <source>Fenster zurückgesetzt</source>
        <translation>Window layout reset</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Extra functions</translation>
    </message>
    <message>
        <source>Eingangsbilddaten zugeschnitten</source>
        <translation>Source images cropped</translation>
    </message>
    <message>
        <source>Belichtungsreihe horizontal gespiegelt</source>
        <translation>Exposure series mirrored horizontally</translation>
    </message>
    <message>
        <source>Belichtungsreihe vertikal gespiegelt</source>
        <translation>Exposure series flipped vertically</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach links rotiert</source>
        <translation>Exposure series rotated left</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach rechts rotiert</source>
        <translation>Exposure series rotated right</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Megapixel/Sekunde</source>
        <translation>Megapixels/second</translation>
    </message>
</context>
<context>
    <name>WindowsRegistryHelper</name>
    <message>
        <source>Ostrel Vantix Projektdatei</source>
        <translation>Tavorin Vantix project file</translation>
    </message>
</context>
<context>
    <name>_QListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation>activate</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>deactivate</translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>switch on all filters</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>switch on all up to this filter</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>switch on only this filter</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>switch off all filters</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>reset</translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation>to the top of the list</translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation>to the end of the list</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>remove</translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation>remove all</translation>
    </message>
</context>
<context>
    <name>_QListWidgetWithContextMenu</name>
    <message>
        <source>zurücksetzen</source>
        <translation>reset</translation>
    </message>
</context>
<context>
    <name>_QPreviewLabel</name>
    <message>
        <source>Galerie wird erstellt</source>
        <translation>Creating gallery</translation>
    </message>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation>Creating previews</translation>
    </message>
    <message>
        <source>ESC zum abbrechen</source>
        <translation>ESC to cancel</translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation>Please wait a moment</translation>
    </message>
    <message>
        <source>verbleibende Berechnungszeit</source>
        <translation>remaining calculation time</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>minute</translation>
    </message>
</context>
</TS>
