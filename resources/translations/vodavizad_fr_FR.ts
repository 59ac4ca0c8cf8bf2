<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Belichtungsreihe enthält kein aktives Bild.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusioniere Belichtungsreihe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wurde erfolgreich ausgerichtet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drei (-2, 0 EV, +2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fünf (-2 .. 0 EV .. +2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neun (-4 .. 0 EV .. +4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Ladevorgang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lade Bild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Bilddatei übersteigt die Maximalgröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei ist kein Bild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilddatei enthält Fehler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSelectivePainter</name>
    <message>
        <source>Selektiv-Pinsel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CStencilPainter</name>
    <message>
        <source>Stempel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTextureSelector</name>
    <message>
        <source>Texture Selector</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Betriebssystem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDR WeightPresets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDRExposureDockWidget ostrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>schwach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRGradientWindow</name>
    <message>
        <source>Select a Gradient Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip GradientButtonPreset auswählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRHistoryView</name>
    <message>
        <source>History Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Histoyview ImageButton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Histoyview ProjectButton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip History Daysback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip History löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip History automatisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Historyview verlassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>heute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Woche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Monat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 Monate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Jahr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie alle History Einträge endgültig löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Einträge gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kameradaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hinzugefügt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Zoomfaktor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPEICHERN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihe zuschneiden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>horizontal spiegeln COLOR SILVER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vertikal spiegeln COLOR SILVER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90 Grad nach links drehen COLOR SILVER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen COLOR SILVER</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRInfoDialog</name>
    <message>
        <source>Informationen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maske wird gespeichert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MyImage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beispiel laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt speichern unter...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ostrel vantix Einzelbild laden...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilddaten-Browser...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History anzeigen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der &apos;vantix&apos;-Produktfamilie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der &apos;vantix&apos;-Produktfamilie für die Übertragung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editor %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSTREL Vantix Homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bestellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updateprüfung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Über Ostrel Vantix...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut Window...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rawformat Window...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StyleSheet %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StyleSheet free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fontsize %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrel-Vantix Projektdatei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-Bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>konnte nicht erstellt werden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als 8-Bit .tif gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als 8-Bit .png gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als 8-Bit .jpg gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als 16-Bit .tiff gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als 16-Bit .png gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als 16-Bit .jp2 gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als 16-Bit .ppm gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als HDR .hdr gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als OpenEXR .exr gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als 32-Bit .tif32 gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wird als 32-Bit .pfm gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern erfolgreich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dieses Addon enthält unzulässige Ordner- oder Dateinamen und wurde nicht importiert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dieses Addon ist nicht kompatibel zu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dieses Addon benötigt mindestens die Programmversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ihre Programmversion ist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die XML-Datei des Addons fehlt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Datei liegt nicht im Ordner des Addons:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht im Ordner des Addons:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ziel außerhalb des Addon-Ordners:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Liste der installierten Dateien konnte nicht geschrieben werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig importiert werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addon importiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich importiert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEUSTART erforderlich:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es konnten keine importierten Addons gefunden werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deaktiviert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>erfordert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veränderte Dateien wurden festgestellt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEUSTART erforderlich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aktivierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deaktivierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addon Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie das Addon wirklich entfernen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig entfernt werden. Nicht gelöscht:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addon entfernt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich entfernt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilddaten werden gespiegelt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ostrel vantix Einzelbild laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildsequenz laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Während einer Berechnung können keine neue Bilddaten geladen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte nur eine Datei einladen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilder oder Projedateien laden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voreinstellungen Title FAMILY_OSTREL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechne Post Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kuvendatei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Ergebnisbild zum Speichern vorhanden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Drucker konnte nicht gestartet werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beim Drucken ist ein Fehler aufgetreten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kurvendatei einladen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihe wird erzeugt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatisch öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihe wird exportiert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilddaten werden zugeschnitten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HomepageURL OSTREL NORMAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie Ihre aktuellen Bearbeitungsstand verwerfen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Textur als Bilddatei speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texturdatenbank speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texture Database (*.tdb)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texturdatenbank einladen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>HDR Methode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>schwach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiefenkarte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Depthmap Smooth Slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR-Dynamik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamik: nur im Vollbild-Modus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR-Dynamik Optimierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDROperatorDockWidget ostrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>individuell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrik: Tageslicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrik: Innen &amp; Außen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumDist scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumDist normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumDist weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumDist sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Farbmix scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Farbmix weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Farbmix sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumEntr scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumEntr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumEntr sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumRGB scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumRGB weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset LumRGB sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset linLum scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset linLum weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset linLum sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset logLum scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset logLum weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset logLum sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset quadLum scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset quadLum weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset quadLum sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Sat scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Sat weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Sat sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset absDist scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset absDist normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset absDist weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset absDist sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Detail scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Detail weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset Detail sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halo-Anpassung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRaverage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDROptionsWindow</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speicherformate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatiken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardpfade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wird nur bei Fließkomma-Bildformaten genutzt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fortschrittsanzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fortschrittsbalken:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hoch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beliebig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>schnell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messagebox Erfordert einen Neustart des Programms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Abschalten der Sicherheitsabfragen ist gefährlich.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unzulässiger Export exe Pfad gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm ostrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SDTV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDTV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PATH_PRESETS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ProgressBar Nie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ProgressBar nach 1/2 Sekunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ProgressBar nach 1 Sekunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ProgressBar Immer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip ProgressBar ComboBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suffix Extend on FileExist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildbearbeiter CS6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildbearbeiter LR4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildbearbeiter ELE11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packbits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LZW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Fileformat Tif Compression Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>png compress normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>png compress maximal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Fileformat Png Compression Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informationsdialoge immer anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Informationsdialoge CheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildspeicherung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beim Speichern CropWindow anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip AutoSaveImageCropWindowCheckBox CheckBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen auf Standardwerte zurücksetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English US</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Russian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>maximal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>klein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>groß</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ultra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extrem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadlinear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pBlurModeComboBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grün</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>eSplGradation custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip SplineToClipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip SplineFromClipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip SaveSpline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip LoadSpline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>m_pFilterAllAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterMaskAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>HDRPostProcessingDockWidget ostrel VERSION_NORMAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finalisieren Ostrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Experte Ostrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Tonemapping groupBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle gewählten Filter aktivieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle bis zum selektierten Filter einschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nur selektierten Filter einschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle gewählten Filter deaktivieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Radiusanzeige ein/aus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip RadarWindow Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RadarWindow Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info RAW Message Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info SelectivePainter Message Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info StencilPainter Message Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info Message Box Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergleichsansicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer Effekt: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Aufhellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Addieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode begrenzt Addieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Differenz Addieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode tiefe Schatten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Schatten dominieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Mitteltöne dominieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Lichter dominieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode helle Lichter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Graustufen dominieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Farben dominieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Rotkanal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Grünkanal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode Blaukanal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode kein Rotkanal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode kein Grünkanal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendmode kein Blaukanal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip ColorTones Deckkraft Slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip ColorTones Saturation Slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip ColorTones Angle Slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbtonungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Farbtonungen Groupbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip ColorTones Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grauwandlung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Farbfilter Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Farbfilter weiss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Farbfilter rot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Farbfilter orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Farbfilter gelb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Farbfilter grun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Farbfilter cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Farbfilter blau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Farbfilter violett</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-180°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>180°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Greyscale Farbton Slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>schwach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Greyscale Intensity Slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lichtwirkung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung im Tonemapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tageslicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dämmerung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Tageslicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Dämmerung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Nacht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detailschutz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip TM Detailschutz Slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip LayerMode Browser Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titel Echtzeit-Wiedergabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message Echtzeit-Wiedergabe nur im Preview Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soll der Operator &quot;%1&quot; aus der Liste entfernt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Struktur-Assistent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur-Assistent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ keiner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Landschaft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Altstadt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Strand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Blumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wald</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wüste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schneeberge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schärfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Helligkeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Farbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Struktur Glättung Slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht verfügbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Colortones 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Colortones 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Colortones 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Colortones 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Colortones 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Colortones 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Colortones 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip Colortones 8</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Ja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich zurückgesetzt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich gelöscht werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach vorne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach hinten</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Alle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Natürlich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surreal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landschaft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Architektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Künstlerisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Title Ostrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget ostrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip PresetBrowser erstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox FAMILY_OSTREL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gespeichert werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gelöscht werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Fortfahren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRSlider</name>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo-Eintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nein</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilddatei übersteigt die Maximalgröße der 32-Bit Version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>automatischer Schwarz/Weißpunkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manueller RGB-Punkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dunkelrot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hellrot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dunkelgrün</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hellgrün</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dunkelblau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hellblau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradationskurve (logarithm.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tiefe Schatten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>helle Schatten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dunkle Mitteltöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>helle Mitteltöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dunkle Lichter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>helle Lichter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbkanal Gradation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grün</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbkanal Gradation (logarithm.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spitzlichter wiederherstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_Highlight Recover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iteration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>heller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbkanal Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma Rotanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>geringer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stärker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma Grünanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma Blauanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbkanäle mischen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rot-Grün</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rot-Blau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grün-Blau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tageszeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graustufenumwandlung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gelbanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grünanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyananteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blauanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Violettanteil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entfärbung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wassertiefe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Originalbild einblenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbton hinzumischen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>graue Tinte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bleichung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rote Augen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>schwach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbton korrigieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scharf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop-Art</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbabstand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abstufungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Psychedelic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbtöne anpassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Violett</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbtöne belichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percentile justieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>33%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>67%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manueller Weißabgleich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bleach Bypass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hoch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>farbig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>farblos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negativ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sepia Tönung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wenige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbkanal Sigmoid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotwert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spreizung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>‰</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grünwert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blauwert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lila</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen (Median)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatischer lokaler Weißabgleich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD iter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen Luminance (UHD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen Chrominance (HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask Entrauschen Luminance (HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maske glätten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luminanz addieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maske invertieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maske anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Contrast (Mask)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen (Gap Fill)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grenzwert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Stärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Maskierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip LayerEffekt Combo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Schärfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Schärfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neon Leuchten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weichheit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Softness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abdunkeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Abdunkeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Farbton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schärfen HD Gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>klein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>groß</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konturen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Konturen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>viele</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Stärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Qualität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Maskierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen (soften)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Konturen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Stärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Qualität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Maskierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Contour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen Farbwolken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen (Banding)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen (Farbe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details restaurieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schärfen Chrominance (HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schärfen Luminance (UHD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask Schärfen Luminance (HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB Transformation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gewogene Farbkanäle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fraktales_Korn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analoges_Korn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luminanz Kontrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weiche Kontur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intensives Leuchten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Randlicht-Verteilung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen (Varianz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbkanal Weichzeichnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gauss-Weichzeichnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veiling Glare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonemapping Color Constancy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iter Tonemapping Kontrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iter Tonemapping Brillanz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kantenverstärker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>künstlerischer Kantenverstärker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gemälde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip CO Bloom Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip CO Bloom Stärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip CO Bloom Temperatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kalt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip CO Bloom Maskierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erosion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dilatation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doppler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artefakte reduzieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streuung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dither</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dither (Floyd Steinberg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verwacklung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artefakte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rauschreduktion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren (Farbe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gerichtete Weichzeichnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>leuchtend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bewegungsunschärfe reduzieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kreis-Weichzeichnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Länge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kurz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rechts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>adaptive Bildschärfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbkorrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chromatische Verschiebung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beugung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2-fach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizont ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bogenminuten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motiv verkleinern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>halbiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chromatische Korrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trapez entzerren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trapez</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strecken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verzerrung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verwirbeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magnet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>anziehen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>abstoßen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave Distort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>horizontal Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vertikal Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>horizontal Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vertikal Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wellenreflektion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rahmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eckig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rund</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Randfarbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vignettierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seitenverhältnis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motiv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zentrum belichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>idx1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>idx7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>schmal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>breit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbverlauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Helligkeitsverlauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fokus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weichzeichnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schärfegrenze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licht-Bokeh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blitz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teilung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gewogener Schwarz/Weißpunkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB Transformation (autom.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Helligkeit ebnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basisfarbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogramm Abgleich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weißkorrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Farbwert kalibrieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luminanz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Januar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nebel reduzieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spiegelung links-rechts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spiegelung oben-unten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ecken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abstrakte Malerei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinsel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufloesen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Indian Summer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Buttercream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Lith-Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Infrarot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Lomo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelautomaticbwpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelmanualbwpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelManualRGBpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorIntensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorVibrance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradationLagrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogGradationLagrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustLuminance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorGradation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogColorGradation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBasicTools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightRecover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightProtect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightShadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorLightShadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGammaColor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorBalance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorExchange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTemperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDaytime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGreyscale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorFilter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUnderWater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSolarize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOriginalBlend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorMix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRedEyes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHSL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustHSL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPopart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPsycho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueShift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueExpose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelpercentbwpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWhitebalance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBleachBypass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSinCity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelInvSinCity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNegative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSepia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPosterize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSigmoidColor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPalette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMedian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseAverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMinMax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalWhitebalance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticAberration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumHD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumIterHD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumUHD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseHD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDeNoiseLumHD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLocalContrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseGapfill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSmooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSkySmooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNeonLight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientHDSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSoften</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorContrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorClouds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseBanding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseFlatten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseColor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseRecover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDLumSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUHDLumSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHDLumSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRGBTransform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedRGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddGrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFractalGrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAnalogGrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLuminanceContrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftDetail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRGBContrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftBorderlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseVariance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseIterative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChannelSmooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageSmooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussSmooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussAura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVeilingGlare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceChroma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLumRetinex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMitercontrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMiterbrillance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelEnhance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorEnhance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelArtworkEnhance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOilpaint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageBloom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelErode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDilate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDoppler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRemoveArtifacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDitherFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelRGBSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirBlur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRadialBlur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensCorrection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticMove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorizon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddFrame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticZoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTrapez</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPerspective</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOffset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirbag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTwirl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMagnet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaveDistort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWarp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBorder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVignette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCenterLight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltFog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltColor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltGamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFocus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltShift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehBlur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehLight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedBW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAutoRGBTransform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlattenLuminance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHistogramEqualize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDynamicLuminance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBWcorrection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelToneCalibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelYeartime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolfilter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReduceFog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorMirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVerMirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKaleidoskop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPointilize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDissolve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleIndianSummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleButtercream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLithPrint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleInfrared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleCross</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHolga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLomo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleOrton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleDragan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHighKey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLowKey</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PPPreset</name>
    <message>
        <source>Klare Linien in Grau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betonte Strukturen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop-Art Plakat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alte Erinnerung in Sepia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solarisiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warmes Abendlicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kühle Weite mit Tiefe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Natürlich klar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schatten sanft aufgehellt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weiche Hauttöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarte Blässe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traumfarben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiefsee</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME OSTREL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSTREL VERSION_NORMAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V1.12.02741</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Ladevorgang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verlauf aktualisieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonemapping Family_OSTREL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druck wird vorbereitet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Textur erzeugen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Initialisiere System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowsRegistryHelper</name>
    <message>
        <source>Ostrel Vantix Projektdatei</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>_QListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>_QListWidgetWithContextMenu</name>
    <message>
        <source>zurücksetzen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>_QPreviewLabel</name>
    <message>
        <source>Galerie wird erstellt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESC zum abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verbleibende Berechnungszeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
