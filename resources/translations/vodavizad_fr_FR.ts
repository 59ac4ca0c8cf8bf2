<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>BatchCommandLine</name>
    <message>
        <source>Fehlender Wert für %1</source>
        <translation>Valeur manquante pour %1</translation>
    </message>
    <message>
        <source>Ungültiger Wert für %1: %2</source>
        <translation>Valeur non valide pour %1 : %2</translation>
    </message>
    <message>
        <source>Unbekannter Schalter: %1</source>
        <translation>Option inconnue : %1</translation>
    </message>
    <message>
        <source>Schalter:</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>HDR-Voreinstellungen:</source>
        <translation>Préréglages HDR :</translation>
    </message>
    <message>
        <source>Voreinstellungen:</source>
        <translation>Préréglages :</translation>
    </message>
    <message>
        <source>Quellordner nicht gefunden: %1</source>
        <translation>Dossier source introuvable : %1</translation>
    </message>
    <message>
        <source>Keine HDR-Voreinstellung mit dem Namen %1</source>
        <translation>Aucun préréglage HDR nommé %1</translation>
    </message>
    <message>
        <source>Keine Voreinstellung mit dem Titel %1</source>
        <translation>Aucun préréglage intitulé %1</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Traitement par lots</translation>
    </message>
    <message>
        <source>Zielordner konnte nicht angelegt werden: %1</source>
        <translation>Le dossier cible n&apos;a pas pu être créé : %1</translation>
    </message>
    <message>
        <source>Zielordner angelegt: %1</source>
        <translation>Dossier cible créé : %1</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source>Strukturbeleuchtung</source>
        <translation>Éclairage de structure</translation>
    </message>
    <message>
        <source>Geometrie</source>
        <translation>Géométrie</translation>
    </message>
    <message>
        <source>Details extrahieren</source>
        <translation>Extraction des détails</translation>
    </message>
    <message>
        <source>Farbtöne</source>
        <translation>Teintes</translation>
    </message>
    <message>
        <source>Skizze</source>
        <translation>Esquisse</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Banc d&apos;essai</translation>
    </message>
    <message>
        <source>Ihr Ergebnis</source>
        <translation>Votre résultat</translation>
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
        <translation>Fichier ignoré : image illisible</translation>
    </message>
    <message>
        <source>Datei übersprungen: Bildgröße nicht verwendbar</source>
        <translation>Fichier ignoré : taille d&apos;image inutilisable</translation>
    </message>
    <message>
        <source>Datei übersprungen: Bild zu dunkel</source>
        <translation>Fichier ignoré : image trop sombre</translation>
    </message>
    <message>
        <source>Datei übersprungen: Bild zu hell</source>
        <translation>Fichier ignoré : image trop claire</translation>
    </message>
</context>
<context>
    <name>CCompareDockWidget</name>
    <message>
        <source>Compare Window</source>
        <translation>Fenêtre de comparaison</translation>
    </message>
    <message>
        <source>tooltip Compare Window Vertikal</source>
        <translation>Ligne de séparation verticale : avant à gauche, après à droite.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Ligne de séparation horizontale : avant en haut, après en bas.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Ligne de séparation diagonale du coin supérieur droit au coin inférieur gauche.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Ligne de séparation diagonale du coin supérieur gauche au coin inférieur droit.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Inverse les côtés des images avant et après.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Active ou désactive les zones de luminance : les zones choisies sont hachurées.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Change les zones : bandes étroites autour des deux seuils, la plage entre eux ou tout ce qui est en dehors.</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Faites glisser les repères pour régler les seuils de luminance bas et haut. Un double-clic réinitialise un repère.</translation>
    </message>
</context>
<context>
    <name>CCropBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Réinitialise le recadrage, le format, les repères et le sous-titre.</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Recadre toutes les expositions de la série sur la zone choisie.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Enregistre l&apos;image résultat avec le recadrage et le sous-titre choisis.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Ferme la fenêtre sans recadrer les expositions.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Ferme la fenêtre sans enregistrer l&apos;image résultat.</translation>
    </message>
</context>
<context>
    <name>CCropSubtitleControls</name>
    <message>
        <source>Texteingabe</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Sous-titre inscrit dans l&apos;image enregistrée.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Fond sombre derrière le sous-titre.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Petit texte</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Texte moyen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Grand texte</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Sous-titre en bas</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Sous-titre en haut</translation>
    </message>
</context>
<context>
    <name>CCropTopControls</name>
    <message>
        <source>ItemDesc_Aspect_Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB_Fixed</source>
        <translation>Format de l&apos;image</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB</source>
        <translation>Rapport libre A:B</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Didu</source>
        <translation>Tirage photo</translation>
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
        <translation>Moyen format 4,5 x 6</translation>
    </message>
    <message>
        <source>(hoch)</source>
        <translation>(portrait)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Klassisch</source>
        <translation>Moyen format 6 x 6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Rechteckig</source>
        <translation>Moyen format 6 x 7</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Gross</source>
        <translation>Moyen format 6 x 9</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Pocket_Film</source>
        <translation>Film Pocket</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Instamatic_Filme</source>
        <translation>Film Instamatic</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Kleinbild_Halbformate</source>
        <translation>Demi-format 24 x 36</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Minox_Filme</source>
        <translation>Film Minox</translation>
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
        <translation>Nombre d&apos;or</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte</source>
        <translation>Carte postale</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_Gross</source>
        <translation>Grande carte postale</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US</source>
        <translation>Carte postale (États-Unis)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US_Gross</source>
        <translation>Grande carte postale (États-Unis)</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Monitor</source>
        <translation>Écran</translation>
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
        <translation>Ramène le recadrage au format choisi.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio</source>
        <translation>Format du recadrage</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value A</source>
        <translation>Largeur A du rapport A:B</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value B</source>
        <translation>Hauteur B du rapport A:B</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines None</source>
        <translation>Aucun repère</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenerSchnitt</source>
        <translation>Repères au nombre d&apos;or</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines Drittel</source>
        <translation>Repères aux tiers</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral</source>
        <translation>Spirale d&apos;or</translation>
    </message>
    <message>
        <source>tooltip Crop Window Center Marking</source>
        <translation>Marque le centre du recadrage.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipX</source>
        <translation>Retourne la spirale d&apos;or horizontalement.</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipY</source>
        <translation>Retourne la spirale d&apos;or verticalement.</translation>
    </message>
</context>
<context>
    <name>CCropWindow</name>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Recadrer la série d&apos;expositions</translation>
    </message>
    <message>
        <source>Crop Window Title</source>
        <translation>Recadrer l&apos;image résultat</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation>Le nombre maximal de fichiers image chargeables est atteint.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation>Le fichier image chargé n&apos;a pas la résolution correspondante.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation>La résolution du fichier image chargé est trop faible.</translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation>Préparation de l&apos;image</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation>Toutes les images n&apos;ont pas pu être chargées.</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe enthält kein aktives Bild.</source>
        <translation>La série d&apos;expositions ne contient aucune image active.</translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation>Calcul de l&apos;image HDR</translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation>Création des cartes de pondération</translation>
    </message>
    <message>
        <source>Fusioniere Belichtungsreihe</source>
        <translation>Fusion de la série d&apos;expositions</translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation>Calcul HDR terminé</translation>
    </message>
    <message>
        <source>wurde erfolgreich ausgerichtet</source>
        <translation>a été aligné avec succès</translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation>mémoire libre insuffisante</translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation>ne contient aucune donnée d&apos;image</translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation>contient trop peu d&apos;informations</translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation>ne nécessite pas d&apos;alignement</translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation>n&apos;a obtenu aucune amélioration</translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation>Calcul de l&apos;alignement des images</translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation>L&apos;image maîtresse est temporairement réexposée</translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation>est temporairement réexposée</translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation>Suppression des zones inutiles</translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation>Restauration de l&apos;image maîtresse</translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation>Création de l&apos;aperçu de la série d&apos;expositions</translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation>Détection des images fantômes</translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation>Lissage des zones fantômes</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Erreur de fichier :</translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation>Enregistrement du fichier de projet.</translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation>Veuillez patienter</translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation>Projet enregistré</translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation>Chargement du fichier de projet.</translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation>Le projet n&apos;a pas pu être chargé</translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation>Création des images d&apos;aperçu</translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation>Création des images synthétiques</translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation>Projet chargé</translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation>Calcul de l&apos;optimisation de la série d&apos;expositions</translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation>Détermination des expositions</translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation>Optimisation de la série d&apos;expositions terminée</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Créer une série d&apos;expositions</translation>
    </message>
    <message>
        <source>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</source>
        <translation>Combien d&apos;expositions la série doit-elle contenir ?</translation>
    </message>
    <message>
        <source>Drei (-2, 0 EV, +2)</source>
        <translation>Trois (-2, 0 IL, +2)</translation>
    </message>
    <message>
        <source>Fünf (-2 .. 0 EV .. +2)</source>
        <translation>Cinq (-2 .. 0 IL .. +2)</translation>
    </message>
    <message>
        <source>Neun (-4 .. 0 EV .. +4)</source>
        <translation>Neuf (-4 .. 0 IL .. +4)</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation>Calcul de l&apos;alignement en rotation</translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation>Calcul de l&apos;alignement en translation</translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation>Calcul de l&apos;alignement du zoom</translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation>Calcul de l&apos;alignement des détails</translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation>Calcul de l&apos;alignement des micro-détails</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird komprimiert</source>
        <translation>Compression de l&apos;image de la série d&apos;expositions</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>Un fichier n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird dekomprimiert</source>
        <translation>Décompression de l&apos;image de la série d&apos;expositions</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht gelesen werden</source>
        <translation>Un fichier n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>Automatischer Kantenangleich</source>
        <translation>Raccord automatique des bords</translation>
    </message>
    <message>
        <source>Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?</source>
        <translation>Quelle méthode de raccord automatique des bords faut-il utiliser ?</translation>
    </message>
    <message>
        <source>Kantenngleich StencilCopy</source>
        <translation>&lt;p&gt;&lt;b&gt;Copie de structure :&lt;/b&gt; reporte les structures de l&apos;image par-delà les bords pour que la texture se raccorde sans couture.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Kantenngleich Radial</source>
        <translation>&lt;p&gt;&lt;b&gt;Radial :&lt;/b&gt; raccorde les bords par une transition depuis le centre de l&apos;image.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Kantenngleich Symmetrie</source>
        <translation>&lt;p&gt;&lt;b&gt;Symétrie :&lt;/b&gt; raccorde les bords par effet miroir.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Kantenngleich Kein</source>
        <translation>&lt;p&gt;&lt;b&gt;Aucun raccord :&lt;/b&gt; les bords restent tels quels.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>StencilCopy</source>
        <translation>Copie de structure</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Symmetrie</source>
        <translation>Symétrie</translation>
    </message>
    <message>
        <source>Kein Kantenangleich</source>
        <translation>Aucun raccord</translation>
    </message>
    <message>
        <source>Strukturgröße</source>
        <translation>Taille des structures</translation>
    </message>
    <message>
        <source>Welche Art von Strukturen wollen Sie angleichen?</source>
        <translation>Quel type de structures voulez-vous raccorder ?</translation>
    </message>
    <message>
        <source>Infotext sehr feine Strukturen</source>
        <translation>&lt;p&gt;&lt;b&gt;Structures très fines :&lt;/b&gt; par exemple le sable, l&apos;herbe ou le tissu.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Infotext feine Strukturen</source>
        <translation>&lt;p&gt;&lt;b&gt;Structures fines :&lt;/b&gt; par exemple le feuillage, le gravier ou le crépi.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Infotext grobe Strukturen</source>
        <translation>&lt;p&gt;&lt;b&gt;Structures grossières :&lt;/b&gt; par exemple les pierres, la maçonnerie ou les nuages.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>sehr feine Strukturen</source>
        <translation>structures très fines</translation>
    </message>
    <message>
        <source>feine Strukturen</source>
        <translation>structures fines</translation>
    </message>
    <message>
        <source>grobe Strukturen</source>
        <translation>structures grossières</translation>
    </message>
    <message>
        <source>Helligkeitsangleich</source>
        <translation>Égalisation de la luminosité</translation>
    </message>
    <message>
        <source>Soll ein automatischer Helligkeitsangleich durchgeführt werden?</source>
        <translation>Faut-il égaliser automatiquement la luminosité ?</translation>
    </message>
    <message>
        <source>Infotext automatischer Helligkeitsangleich</source>
        <translation>&lt;p&gt;Compense les différences de luminosité dans l&apos;image pour que la texture se répète de façon régulière.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Helligkeit angleichen</source>
        <translation>Égaliser la luminosité</translation>
    </message>
    <message>
        <source>nicht angleichen</source>
        <translation>ne pas égaliser</translation>
    </message>
    <message>
        <source>RAW-Entwicklung unvollständig: %1 Schritte fehlgeschlagen</source>
        <translation>Développement RAW incomplet : %1 étapes ont échoué</translation>
    </message>
    <message>
        <source>Bildsequenz stapeln</source>
        <translation>Empiler une séquence d&apos;images</translation>
    </message>
    <message>
        <source>Welche Art von Bildern wollen Sie stapeln?</source>
        <translation>Quel type d&apos;images voulez-vous empiler ?</translation>
    </message>
    <message>
        <source>Darkframes</source>
        <translation>Darks</translation>
    </message>
    <message>
        <source>Flatframes</source>
        <translation>Flats</translation>
    </message>
    <message>
        <source>Lightframes</source>
        <translation>Lights</translation>
    </message>
</context>
<context>
    <name>CGePaBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Supprimer toutes les zones</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Ajouter une zone positive : l&apos;opérateur agit ici</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Ajouter une zone négative : l&apos;opérateur n&apos;agit pas ici</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Inverser la zone sélectionnée (positive/négative)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Dupliquer la zone sélectionnée</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Supprimer la zone sélectionnée</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Inverser toutes les zones</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>N&apos;afficher aucun masque</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Afficher le masque de la zone sélectionnée (clic droit : intensité)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Afficher le masque de toutes les zones (clic droit : intensité)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Sélectionner la zone suivante</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Sélectionner la zone précédente</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>Darstellung stark</source>
        <translation>Affichage fort</translation>
    </message>
    <message>
        <source>Darstellung normal</source>
        <translation>Affichage normal</translation>
    </message>
    <message>
        <source>Darstellung schwach</source>
        <translation>Affichage faible</translation>
    </message>
</context>
<context>
    <name>CGePaTopControls</name>
    <message>
        <source>Rundung</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Exponent</source>
        <translation>Forme de la zone sélectionnée : du losange au rectangle en passant par l&apos;ellipse</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Doux</translation>
    </message>
    <message>
        <source>Scharf</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Netteté du bord de la zone sélectionnée</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Gering</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>Élevée</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>Intensité de la zone sélectionnée</translation>
    </message>
</context>
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Éditeur de géométrie</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Supprimer toutes les géométries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment supprimer toutes les géométries ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Ladevorgang</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Lade Bild</source>
        <translation>Chargement de l&apos;image</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Vérification du fichier</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Bilddatei übersteigt die Maximalgröße</source>
        <translation>Le fichier image dépasse la taille maximale</translation>
    </message>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>Le fichier n&apos;est pas une image</translation>
    </message>
    <message>
        <source>Bilddatei enthält Fehler</source>
        <translation>Le fichier image contient des erreurs</translation>
    </message>
    <message>
        <source>Kamera oder RAW-Format wird nicht unterstützt</source>
        <translation>Appareil ou format RAW non pris en charge</translation>
    </message>
</context>
<context>
    <name>CRawModule</name>
    <message>
        <source>Raw Adjust Light Window</source>
        <translation>Réglages RAW</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Réinitialiser les réglages</translation>
    </message>
    <message>
        <source>Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?</source>
        <translation>Rétablir les valeurs par défaut de tous les réglages ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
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
        <translation>Ajuster automatiquement</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Agrandit l&apos;image corrigée pour qu&apos;il ne reste aucun bord vide.</translation>
    </message>
    <message>
        <source>360-Grad Panorama-Modus</source>
        <translation>Mode panorama 360 degrés</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Traite l&apos;image comme un panorama à 360 degrés dont les bords gauche et droit se rejoignent.</translation>
    </message>
</context>
<context>
    <name>CRawModuleColorPicker</name>
    <message>
        <source>Farbe</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Prélever la balance des blancs dans l&apos;aperçu : cliquez sur un endroit qui doit être gris neutre ou blanc.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Rétablir les valeurs de départ de la couleur de balance des blancs.</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>tooltip Raw Adjust Window Group Defaults</source>
        <translation>Rétablir les valeurs par défaut de tous les réglages de cette section.</translation>
    </message>
    <message>
        <source>Bereich zurücksetzen</source>
        <translation>Réinitialiser la section</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?</source>
        <translation>Rétablir les valeurs par défaut des réglages de cette section ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
    <message>
        <source>Masterbild</source>
        <translation>Image maître</translation>
    </message>
</context>
<context>
    <name>CRawModuleGridControl</name>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Superposer une grille à l&apos;aperçu pour aligner les lignes.</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Espacement des lignes de la grille.</translation>
    </message>
    <message>
        <source>Sichtbarkeit</source>
        <translation>Visibilité</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Visibility</source>
        <translation>Opacité des lignes de la grille.</translation>
    </message>
</context>
<context>
    <name>CRawModuleGroupData</name>
    <message>
        <source>Weißabgleich</source>
        <translation>Balance des blancs</translation>
    </message>
    <message>
        <source>Entrauschen / Schärfen</source>
        <translation>Réduction du bruit / Netteté</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Balance des couleurs</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Détail</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Verzeichnung</source>
        <translation>Distorsion</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>Général</translation>
    </message>
</context>
<context>
    <name>CRawModuleLowerControls</name>
    <message>
        <source>Anwenden</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Développe toutes les images de la série avec les valeurs choisies et ferme la fenêtre.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Ferme la fenêtre sans modifier la série.</translation>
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
        <translation>Agrandissement de l&apos;aperçu : à gauche l&apos;image entière, à droite dix fois la taille réelle.</translation>
    </message>
</context>
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>Profile (%1):</source>
        <translation>Profils (%1) :</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Choisir le profil de l’appareil de cette série d’expositions</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Rétablir les valeurs par défaut de tous les réglages</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Rétablir les valeurs enregistrées dans le profil</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Enregistrer les réglages actuels dans le profil choisi</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>Profils d’appareil enregistrés</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Réinitialiser les réglages</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</source>
        <translation>Rétablir les valeurs enregistrées ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Enregistrer les réglages</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen gespeichert werden?</source>
        <translation>Enregistrer les réglages ?</translation>
    </message>
    <message>
        <source>Das Profil konnte nicht gespeichert werden:
%1</source>
        <translation>Le profil n’a pas pu être enregistré :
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
        <translation>Tracer l&apos;horizon : tirez dans l&apos;aperçu une ligne le long d&apos;un bord qui doit être horizontal ou vertical.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung Picker Rotate-Circle</source>
        <translation>Afficher la plage de rotation permise pendant le tracé de l&apos;horizon.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Afficher toutes les sections.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>Afficher seulement la section « %1 ».</translation>
    </message>
</context>
<context>
    <name>CRawModuleSliderDescContainer</name>
    <message>
        <source>Temperatur</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>froid</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>chaud</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Temperatur</source>
        <translation>Température de couleur de la lumière en kelvins : les valeurs basses refroidissent l&apos;image, les valeurs hautes la réchauffent.</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>hoch </source>
        <translation>élevée </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Qualität</source>
        <translation>Qualité de la réduction du bruit : les niveaux élevés sont plus soignés et plus lents.</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>bas</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevé</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen</source>
        <translation>Intensité de la réduction du bruit de luminance.</translation>
    </message>
    <message>
        <source>Farbrauschen</source>
        <translation>Bruit chromatique</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbe</source>
        <translation>Réduit le bruit coloré des pixels isolés.</translation>
    </message>
    <message>
        <source>Farbwolken</source>
        <translation>Taches de couleur</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken</source>
        <translation>Réduit les grandes taches de couleur du bruit.</translation>
    </message>
    <message>
        <source>Banding</source>
        <translation>Bandes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Banding</source>
        <translation>Réduit les bandes que le capteur laisse sur les zones uniformes.</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>rau</source>
        <translation>rugueux</translation>
    </message>
    <message>
        <source>glatt</source>
        <translation>lisse</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Glätten</source>
        <translation>Lisse les zones calmes de l&apos;image.</translation>
    </message>
    <message>
        <source>Hotpixel</source>
        <translation>Pixels chauds</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>net</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>doux</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel</source>
        <translation>Supprime les pixels défectueux clairs isolés du capteur.</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Schärfen</source>
        <translation>Accentue les contours de l&apos;image après la réduction du bruit.</translation>
    </message>
    <message>
        <source>Cyan/Rot</source>
        <translation>Cyan/Rouge</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance CyanRot</source>
        <translation>Décale les couleurs de toute l&apos;image entre cyan et rouge.</translation>
    </message>
    <message>
        <source>Magenta/Grün</source>
        <translation>Magenta/Vert</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance MagentaGrün</source>
        <translation>Décale les couleurs de toute l&apos;image entre magenta et vert.</translation>
    </message>
    <message>
        <source>Gelb/Blau</source>
        <translation>Jaune/Bleu</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance GelbBlau</source>
        <translation>Décale les couleurs de toute l&apos;image entre jaune et bleu.</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>sombre</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>clair</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß</source>
        <translation>Assombrit ou éclaircit les zones claires.</translation>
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
        <translation>Décale les zones claires entre cyan et rouge.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün</source>
        <translation>Décale les zones claires entre magenta et vert.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß GelbBlau</source>
        <translation>Décale les zones claires entre jaune et bleu.</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz</source>
        <translation>Assombrit ou éclaircit les zones sombres.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz CyanRot</source>
        <translation>Décale les zones sombres entre cyan et rouge.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün</source>
        <translation>Décale les zones sombres entre magenta et vert.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau</source>
        <translation>Décale les zones sombres entre jaune et bleu.</translation>
    </message>
    <message>
        <source>Brillianz</source>
        <translation>Brillance</translation>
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
        <translation>Donne à l&apos;image plus d&apos;éclat dans les couleurs et le contraste.</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Helligkeit</source>
        <translation>Assombrit ou éclaircit toute l&apos;image.</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Luminosité dynamique</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Dynamische Helligkeit</source>
        <translation>Éclaircit davantage les parties sombres que les claires, ou assombrit davantage les parties claires.</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Kontrast</source>
        <translation>Diminue ou augmente le contraste de l&apos;image.</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>plus sombre</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>plus clair</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten</source>
        <translation>Assombrit ou éclaircit les ombres.</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Hautes lumières</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter</source>
        <translation>Assombrit ou éclaircit les parties claires de l&apos;image.</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Point noir</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>noir</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schwarzpunkt</source>
        <translation>Luminosité qui devient noire dans l&apos;image.</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Point blanc</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>blanc</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weißpunkt</source>
        <translation>Luminosité qui devient blanche dans l&apos;image.</translation>
    </message>
    <message>
        <source>Klarheit</source>
        <translation>Clarté</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>clair</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit</source>
        <translation>Renforce ou adoucit le contraste des grandes structures.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Schatten</source>
        <translation>Part de la clarté dans les ombres.</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Tons moyens</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Mitteltöne</source>
        <translation>Part de la clarté dans les tons moyens.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Lichter</source>
        <translation>Part de la clarté dans les parties claires de l&apos;image.</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Microdétails</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails</source>
        <translation>Renforce ou adoucit les structures fines.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Schatten</source>
        <translation>Part des microdétails dans les ombres.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne</source>
        <translation>Part des microdétails dans les tons moyens.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Lichter</source>
        <translation>Part des microdétails dans les parties claires de l&apos;image.</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Frange verte</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Grün</source>
        <translation>Corrige la frange verte que l&apos;objectif produit sur les contours.</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Frange bleue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Blau</source>
        <translation>Corrige la frange bleue que l&apos;objectif produit sur les contours.</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Frange rouge</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Rot</source>
        <translation>Corrige la frange rouge que l&apos;objectif produit sur les contours.</translation>
    </message>
    <message>
        <source>Aberrationsk.</source>
        <translation>Corr. aberration</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Aberrationskorrektur</source>
        <translation>Supprime les franges colorées sur les contours contrastés.</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Farbdynamik</source>
        <translation>Renforce surtout les couleurs faibles et ménage les couleurs vives.</translation>
    </message>
    <message>
        <source>Leuchtkraft</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Leuchtkraft</source>
        <translation>Saturation de toutes les couleurs de l&apos;image.</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>incolore</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>coloré</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Schatten</source>
        <translation>Saturation des couleurs dans les ombres.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Lichter</source>
        <translation>Saturation des couleurs dans les parties claires de l&apos;image.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Rot</source>
        <translation>Atténue ou renforce les rouges.</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Orange</source>
        <translation>Atténue ou renforce les orangés.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Gelb</source>
        <translation>Atténue ou renforce les jaunes.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Grün</source>
        <translation>Atténue ou renforce les verts.</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Himmelblau</source>
        <translation>Atténue ou renforce les bleus ciel.</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Bleu roi</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Königsblau</source>
        <translation>Atténue ou renforce les bleus roi.</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Violett</source>
        <translation>Atténue ou renforce les violets.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Magenta</source>
        <translation>Atténue ou renforce les magentas.</translation>
    </message>
    <message>
        <source>Randlicht</source>
        <translation>Vignetage</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Randlicht</source>
        <translation>Assombrit ou éclaircit les bords de l&apos;image.</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Correction d&apos;objectif</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>barillet</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>coussinet</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Linsenkorrektur</source>
        <translation>Corrige la distorsion en barillet ou en coussinet de l&apos;objectif.</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>links</source>
        <translation>gauche</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>droite</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung</source>
        <translation>Fait pivoter l&apos;image à gauche ou à droite, en minutes d&apos;arc.</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>vorn</source>
        <translation>avant</translation>
    </message>
    <message>
        <source>hinten</source>
        <translation>arrière</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Vertikal</source>
        <translation>Bascule l&apos;image vers l&apos;avant ou l&apos;arrière autour de l&apos;axe horizontal.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Horizontal</source>
        <translation>Pivote l&apos;image vers la gauche ou la droite autour de l&apos;axe vertical.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>plus petit</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>plus grand</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Zoom</source>
        <translation>Agrandit ou réduit l&apos;image.</translation>
    </message>
    <message>
        <source>Trapez L-R</source>
        <translation>Trapèze G-D</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Vertikal</source>
        <translation>Redresse les lignes fuyantes en rétrécissant un côté de l&apos;image.</translation>
    </message>
    <message>
        <source>Trapez O-U</source>
        <translation>Trapèze H-B</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>haut</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bas</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Horizontal</source>
        <translation>Redresse les lignes fuyantes en rétrécissant le bord supérieur ou inférieur.</translation>
    </message>
    <message>
        <source>Strecken L-R</source>
        <translation>Étirer G-D</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Horizontal</source>
        <translation>Étire l&apos;image vers son côté gauche ou droit.</translation>
    </message>
    <message>
        <source>Strecken O-U</source>
        <translation>Étirer H-B</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Vertikal</source>
        <translation>Étire l&apos;image vers son bord supérieur ou inférieur.</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>étroit</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>large</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Aspekt</source>
        <translation>Modifie le rapport largeur/hauteur : plus étroit ou plus large.</translation>
    </message>
    <message>
        <source>Verschiebung L-R</source>
        <translation>Décalage G-D</translation>
    </message>
    <message>
        <source>rechts </source>
        <translation>droite </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung L-R</source>
        <translation>Décale l&apos;image vers la gauche ou la droite.</translation>
    </message>
    <message>
        <source>Verschiebung O-U</source>
        <translation>Décalage H-B</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung O-U</source>
        <translation>Décale l&apos;image vers le haut ou le bas.</translation>
    </message>
    <message>
        <source>Dunst &amp; Nebel</source>
        <translation>Brume &amp; brouillard</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX DunstNebel</source>
        <translation>Supprime la brume et le brouillard de l&apos;image.</translation>
    </message>
    <message>
        <source>Spitzlichter retten</source>
        <translation>Récupérer les hautes lumières</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Spitzlichter Retten</source>
        <translation>Restaure les détails des parties presque surexposées de l&apos;image.</translation>
    </message>
    <message>
        <source>Gauss-Blur</source>
        <translation>Flou gaussien</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Gauss-Blur</source>
        <translation>Adoucit l&apos;image par un flou.</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Aura</source>
        <translation>Pose un halo doux autour des parties claires de l&apos;image.</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Sepia</source>
        <translation>Vire l&apos;image au sépia.</translation>
    </message>
    <message>
        <source>Filmkorn</source>
        <translation>Grain de film</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Filmkorn</source>
        <translation>Ajoute du grain de film à l&apos;image.</translation>
    </message>
    <message>
        <source>Verlauf oben</source>
        <translation>Dégradé haut</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Oben</source>
        <translation>Filtre dégradé depuis le bord supérieur : assombrit ou éclaircit.</translation>
    </message>
    <message>
        <source>Verlauf unten</source>
        <translation>Dégradé bas</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Unten</source>
        <translation>Filtre dégradé depuis le bord inférieur : assombrit ou éclaircit.</translation>
    </message>
    <message>
        <source>Verlauf links</source>
        <translation>Dégradé gauche</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Links</source>
        <translation>Filtre dégradé depuis le bord gauche : assombrit ou éclaircit.</translation>
    </message>
    <message>
        <source>Verlauf rechts</source>
        <translation>Dégradé droite</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Rechts</source>
        <translation>Filtre dégradé depuis le bord droit : assombrit ou éclaircit.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSpinBoxDescContainer</name>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe</source>
        <translation>Part de cette couleur primaire dans la balance des blancs (0 à 255).</translation>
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
        <translation>Traité</translation>
    </message>
</context>
<context>
    <name>CSePa_ColorWheel</name>
    <message>
        <source>tooltip Selective Painter Window Color Wheel Grating</source>
        <translation>Bascule entre la roue chromatique continue et la roue quadrillée de 30 teintes et 6 anneaux de clarté.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close Color Wheel</source>
        <translation>Ferme la roue chromatique sans choisir de couleur et affiche de nouveau l&apos;image.</translation>
    </message>
</context>
<context>
    <name>CSePa_MainControls</name>
    <message>
        <source>tooltip Selective Painter Window 1-Zu-1 Zoom</source>
        <translation>Agrandit l&apos;image pour qu&apos;un pixel de l&apos;image couvre un pixel de l&apos;écran.</translation>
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
        <translation>Agrandissement de l&apos;image. Un double clic affiche l&apos;image entière.</translation>
    </message>
</context>
<context>
    <name>CSePa_MaskControls</name>
    <message>
        <source>tooltip Selective Painter Window Subtype Selector</source>
        <translation>Choisit le masque sur lequel vous peignez ; chaque masque correspond à un réglage local.</translation>
    </message>
    <message>
        <source>mask_standard_originalblend</source>
        <translation>Fondre l&apos;original</translation>
    </message>
    <message>
        <source>mask_standard_expose_pos</source>
        <translation>Assombrir</translation>
    </message>
    <message>
        <source>mask_standard_expose_neg</source>
        <translation>Éclaircir</translation>
    </message>
    <message>
        <source>mask_standard_colorize_pos</source>
        <translation>Saturation +</translation>
    </message>
    <message>
        <source>mask_standard_colorize_neg</source>
        <translation>Saturation -</translation>
    </message>
    <message>
        <source>mask_standard_hueshift</source>
        <translation>Décaler la teinte</translation>
    </message>
    <message>
        <source>mask_standard_sharpen</source>
        <translation>Renforcer la netteté</translation>
    </message>
    <message>
        <source>mask_standard_blur</source>
        <translation>Flouter</translation>
    </message>
    <message>
        <source>mask_standard_details_pos</source>
        <translation>Détails +</translation>
    </message>
    <message>
        <source>mask_standard_details_neg</source>
        <translation>Détails -</translation>
    </message>
    <message>
        <source>mask_standard_contrast_pos</source>
        <translation>Contraste +</translation>
    </message>
    <message>
        <source>mask_standard_contrast_neg</source>
        <translation>Contraste -</translation>
    </message>
    <message>
        <source>mask_standard_redeyes</source>
        <translation>Anti-yeux rouges</translation>
    </message>
    <message>
        <source>mask_standard_beauty</source>
        <translation>Lissage de la peau</translation>
    </message>
    <message>
        <source>mask_composite_%1</source>
        <translation>Montage %1</translation>
    </message>
    <message>
        <source>mask_texture_%1</source>
        <translation>Texture %1</translation>
    </message>
    <message>
        <source>mask_3d_depth_map</source>
        <translation>Carte de profondeur</translation>
    </message>
    <message>
        <source>Mask control</source>
        <translation>Masque</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Standard</source>
        <translation>Masques d&apos;effet : exposition, détails, netteté, yeux rouges et beauté.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Composite</source>
        <translation>Masques de montage : insèrent une autre image dans les zones peintes.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Texture</source>
        <translation>Masques de texture : posent une texture sur les zones peintes.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select 3D</source>
        <translation>Masques 3D : carte de profondeur de l&apos;image.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Activate Mask</source>
        <translation>Active ou désactive l&apos;effet du masque choisi.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Remove Mask</source>
        <translation>Supprime le masque choisi avec ses réglages.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensité</translation>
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
        <translation>Force de l&apos;effet du masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Undo</source>
        <translation>Annule la dernière modification du masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Invert Mask</source>
        <translation>Inverse le masque : le peint devient libre, le libre devient peint.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Clear Mask</source>
        <translation>Vide le masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Light</source>
        <translation>Réduit un peu le masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Strong</source>
        <translation>Réduit nettement le masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Light</source>
        <translation>Agrandit un peu le masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Strong</source>
        <translation>Agrandit nettement le masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Light</source>
        <translation>Adoucit légèrement les bords du masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Strong</source>
        <translation>Adoucit fortement les bords du masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Copy Mask</source>
        <translation>Copie le masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask</source>
        <translation>Colle le masque copié dans le masque choisi.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Save Mask</source>
        <translation>Enregistre le masque comme image en niveaux de gris.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Load Mask</source>
        <translation>Charge une image comme masque (sa luminosité).</translation>
    </message>
    <message>
        <source>Soll die Maske inklusive aller Einstellungen gelöscht werden?</source>
        <translation>Supprimer le masque avec tous ses réglages ?</translation>
    </message>
    <message>
        <source>Soll die untergeordnete Maske wirklich gelöscht werden?</source>
        <translation>Supprimer vraiment le masque dépendant ?</translation>
    </message>
    <message>
        <source>Maske Löschen</source>
        <translation>Supprimer le masque</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Die Datei ist kein lesbares Bild, oder der Speicher reicht nicht aus.</source>
        <translation>Le fichier n&apos;est pas une image lisible, ou la mémoire ne suffit pas.</translation>
    </message>
    <message>
        <source>Die Maske hat keine Größe.</source>
        <translation>Le masque n&apos;a pas de taille.</translation>
    </message>
    <message>
        <source>Es wurde kein Dateiname angegeben.</source>
        <translation>Aucun nom de fichier n&apos;a été indiqué.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler (%1).</source>
        <translation>Erreur inconnue (%1).</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht als Maske geladen werden: %2</source>
        <translation>Le fichier « %1 » n&apos;a pas pu être chargé comme masque : %2</translation>
    </message>
    <message>
        <source>Maske laden</source>
        <translation>Charger un masque</translation>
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
        <translation>Opacité du masque</translation>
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
        <translation>Visibilité du masque peint au-dessus de l&apos;image. La touche M le masque, Maj+M l&apos;affiche entièrement.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Mask Color</source>
        <translation>Couleur dans laquelle le masque est affiché au-dessus de l&apos;image.</translation>
    </message>
</context>
<context>
    <name>CSePa_PageControls</name>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close</source>
        <translation>Ferme la fenêtre. Les masques peints sont conservés et agissent dans le post-traitement.</translation>
    </message>
</context>
<context>
    <name>CSePa_PaintControls</name>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add</source>
        <translation>Peindre : ajoute au masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add Clip</source>
        <translation>Peindre jusqu&apos;à l&apos;opacité du pinceau : ajoute au masque, au plus jusqu&apos;à cette intensité.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract</source>
        <translation>Gommer : retire du masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract Clip</source>
        <translation>Gommer jusqu&apos;à l&apos;opacité du pinceau : retire du masque, au plus jusqu&apos;à cette intensité.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Smooth</source>
        <translation>Lisser : adoucit les transitions du masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Pick</source>
        <translation>Sélection : crée le masque à partir de la couleur ou de la luminosité du pixel cliqué.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Fill</source>
        <translation>Remplir : remplit le masque à partir du point cliqué jusqu&apos;à ses bords.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Fill</source>
        <translation>Pinceau de remplissage : applique le masque uniformément.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Raycast</source>
        <translation>Pinceau sensible aux contours : peint depuis le centre du pinceau jusqu&apos;aux contours de l&apos;image.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Color</source>
        <translation>Sélection par couleur : prend les parties de l&apos;image de couleur semblable.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Luminanz</source>
        <translation>Sélection par luminosité : prend les parties de l&apos;image de luminosité semblable.</translation>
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
        <translation>Taille</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Size</source>
        <translation>Diamètre du pinceau.</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Tolérance</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Tolerance</source>
        <translation>Degré de ressemblance nécessaire pour qu&apos;une partie de l&apos;image soit prise.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Opacity</source>
        <translation>Quantité de masque appliquée par un coup de pinceau.</translation>
    </message>
    <message>
        <source>Edgedetect</source>
        <translation>Détection des contours</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Edgedetect</source>
        <translation>Force avec laquelle le pinceau s&apos;arrête aux contours de l&apos;image.</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Douceur</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Softness</source>
        <translation>Douceur avec laquelle le bord du pinceau s&apos;estompe.</translation>
    </message>
</context>
<context>
    <name>CSePa_Selector</name>
    <message>
        <source>Texturdatenbank</source>
        <translation>Base de textures</translation>
    </message>
    <message>
        <source>Fehlercode: %1</source>
        <translation>Code d’erreur : %1</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht aus der Bilddatei erzeugt werden:
%1</source>
        <translation>Impossible de créer la texture à partir du fichier image :
%1</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht als Bilddatei gespeichert werden.</source>
        <translation>Impossible d’enregistrer la texture comme fichier image.</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht gelöscht werden.</source>
        <translation>Impossible de supprimer la texture.</translation>
    </message>
    <message>
        <source>Texturdatenbank laden</source>
        <translation>Charger la base de textures</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich ersetzt werden?</source>
        <translation>Voulez-vous vraiment remplacer la base de textures actuelle ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht eingeladen werden.</source>
        <translation>Impossible de charger la base de textures.</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht gespeichert werden.</source>
        <translation>Impossible d’enregistrer la base de textures.</translation>
    </message>
    <message>
        <source>Texturdatenbank zurücksetzen</source>
        <translation>Réinitialiser la base de textures</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?</source>
        <translation>Voulez-vous vraiment réinitialiser la base de textures actuelle ?</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht vollständig zurückgesetzt werden.</source>
        <translation>Impossible de réinitialiser entièrement la base de textures.</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureDatabaseControls</name>
    <message>
        <source>Texturdatenbank</source>
        <translation>Base de textures</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Database Controls</source>
        <translation>Affiche les boutons pour charger, enregistrer et réinitialiser la base de textures.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load Database</source>
        <translation>Charge une base de textures (.tdb) qui remplace toutes les textures.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save Database</source>
        <translation>Enregistre toutes les textures dans une base de textures (.tdb).</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Reset Database</source>
        <translation>Supprime toutes les textures de la base de textures.</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureGeneralControls</name>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Selector</source>
        <translation>Ferme la sélection de textures et conserve la texture actuelle.</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureThumbnail</name>
    <message>
        <source>tooltip Selective Painter Window Texture Open Additional</source>
        <translation>Affiche les boutons de cette texture.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Additional</source>
        <translation>Masque les boutons de cette texture.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load</source>
        <translation>Crée la texture de cet emplacement à partir d’un fichier image.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save</source>
        <translation>Enregistre cette texture comme fichier image.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Delete</source>
        <translation>Supprime cette texture sans confirmation.</translation>
    </message>
</context>
<context>
    <name>CSePa_TypePages</name>
    <message>
        <source>Aspect</source>
        <translation>Proportions</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Aspect</source>
        <translation>Étire ou comprime l’image insérée en largeur.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Zoom</source>
        <translation>Agrandit ou réduit l’image insérée.</translation>
    </message>
    <message>
        <source>Scroll horizontal</source>
        <translation>Décalage horizontal</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Horizontal</source>
        <translation>Déplace l’image insérée vers la gauche ou la droite.</translation>
    </message>
    <message>
        <source>Scroll vertical</source>
        <translation>Décalage vertical</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Vertical</source>
        <translation>Déplace l’image insérée vers le haut ou le bas.</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Luminance</source>
        <translation>Éclaircit ou assombrit l’image insérée.</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Scale</source>
        <translation>Agrandit la texture.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Luminance</source>
        <translation>Éclaircit ou assombrit la texture.</translation>
    </message>
    <message>
        <source>GammaR</source>
        <translation>Gamma rouge</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaR</source>
        <translation>Gamma du canal rouge de la texture.</translation>
    </message>
    <message>
        <source>GammaG</source>
        <translation>Gamma vert</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaG</source>
        <translation>Gamma du canal vert de la texture.</translation>
    </message>
    <message>
        <source>GammaB</source>
        <translation>Gamma bleu</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaB</source>
        <translation>Gamma du canal bleu de la texture.</translation>
    </message>
    <message>
        <source>Color source</source>
        <translation>Source de couleur</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Color source</source>
        <translation>Choisit l’origine des couleurs : la texture, l’image ou un mélange.</translation>
    </message>
    <message>
        <source>Specularity</source>
        <translation>Brillance</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Specularity</source>
        <translation>Intensité des reflets sur la texture.</translation>
    </message>
    <message>
        <source>Image structure</source>
        <translation>Structure de l’image</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Image Structure</source>
        <translation>Dans quelle mesure les structures de l’image transparaissent à travers la texture.</translation>
    </message>
    <message>
        <source>Distortion horizontal</source>
        <translation>Distorsion horizontale</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Horizontal</source>
        <translation>Déforme la texture horizontalement.</translation>
    </message>
    <message>
        <source>Distortion vertical</source>
        <translation>Distorsion verticale</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Vertical</source>
        <translation>Déforme la texture verticalement.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Selector</source>
        <translation>Cliquez ici pour charger une image pour ce masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Tiling</source>
        <translation>Répète l’image insérée sur toute la surface.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Auto Aspect</source>
        <translation>Conserve les proportions de l’image insérée.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Horizontally</source>
        <translation>Retourne l’image insérée horizontalement.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Vertically</source>
        <translation>Retourne l’image insérée verticalement.</translation>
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
        <translation>Cliquez ici pour choisir une texture pour ce masque.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Defaults</source>
        <translation>Remet tous les curseurs de cette page à leur valeur par défaut.</translation>
    </message>
    <message>
        <source>Die Bildgröße ist ungültig.</source>
        <translation>La taille de l’image n’est pas valide.</translation>
    </message>
    <message>
        <source>Es ist kein Bildspeicher vorhanden.</source>
        <translation>Aucune mémoire d’image n’est disponible.</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht gelesen werden.</source>
        <translation>Impossible de lire le fichier.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler (%1).</source>
        <translation>Erreur inconnue (%1).</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Charger une image</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht eingeladen werden:
%1
%2</source>
        <translation>Impossible de charger l’image :
%1
%2</translation>
    </message>
</context>
<context>
    <name>CSePlBottomControls</name>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Rétablit les valeurs par défaut de tous les réglages.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Ferme le lecteur de séquence.</translation>
    </message>
</context>
<context>
    <name>CSePlTopControls</name>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Fond les images voisines en douceur.</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Pondération</translation>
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
        <translation>Montre quelles parties de chaque image la fusion utilise.</translation>
    </message>
</context>
<context>
    <name>CSelectivePainter</name>
    <message>
        <source>Selective Painter Window</source>
        <translation>Pinceau sélectif</translation>
    </message>
</context>
<context>
    <name>CSequencePlayer</name>
    <message>
        <source>Sequence Player</source>
        <translation>Lecteur de séquence</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Lit les images en avant puis en arrière.</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Lit les images vers l&apos;avant.</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Lit les images vers l&apos;arrière.</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Démarre ou met en pause la lecture.</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Vitesse</translation>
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
        <translation>Images par seconde de la lecture.</translation>
    </message>
</context>
<context>
    <name>CStencilPainter</name>
    <message>
        <source>Stencil Painter</source>
        <translation>Éditeur de tampons</translation>
    </message>
    <message>
        <source>Allgemeine Elemente</source>
        <translation>Général</translation>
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
        <translation>Zoom de la vue (double-clic : valeur de départ)</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Vue de structure : rend visibles taches et rayures</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Intensité de la vue de structure</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Afficher ou masquer les corrections dans la vue</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Afficher les sources de toutes les corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>Nouvelle correction : la placer au prochain clic dans l&apos;image</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Taille des nouvelles corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Rechercher à nouveau les sources de toutes les corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Supprimer toutes les corrections</translation>
    </message>
    <message>
        <source>Selektierter Bereich</source>
        <translation>Correction sélectionnée</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Taille de la correction sélectionnée</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Rechercher automatiquement la source de la correction sélectionnée</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Supprimer la correction sélectionnée</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Fermer la fenêtre et conserver les corrections</translation>
    </message>
    <message>
        <source>Alle Korrekturen löschen</source>
        <translation>Supprimer toutes les corrections</translation>
    </message>
    <message>
        <source>Sollen alle Korrekturen wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment supprimer toutes les corrections ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Korrektur löschen</source>
        <translation>Supprimer la correction</translation>
    </message>
    <message>
        <source>Soll die ausgewählte Korrektur wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment supprimer la correction sélectionnée ?</translation>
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
        <translation>Rejeter</translation>
    </message>
    <message>
        <source>tooltip Compare Window Discard</source>
        <translation>Ferme la vue de comparaison sans rien appliquer.</translation>
    </message>
    <message>
        <source>Compare Window Accept</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Compare Window Accept</source>
        <translation>Ferme la vue de comparaison.</translation>
    </message>
</context>
<context>
    <name>CSuRe_TopControls</name>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode1</source>
        <translation>Vue partagée : original à gauche de la ligne de séparation, image traitée à droite.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode0</source>
        <translation>Vue partagée : image traitée à gauche de la ligne de séparation, original à droite.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode3</source>
        <translation>Côte à côte : original à gauche, image traitée à droite, avec le même cadrage.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode2</source>
        <translation>Côte à côte : image traitée à gauche, original à droite, avec le même cadrage.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Radar</source>
        <translation>Affiche la carte d&apos;ensemble ; un clic ou un glissement dessus choisit la partie affichée.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom</source>
        <translation>Active la loupe, qui montre l&apos;endroit sous le pointeur agrandi trois fois.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode0</source>
        <translation>Loupe centrée sur le pointeur.</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode1</source>
        <translation>Loupe à côté du pointeur.</translation>
    </message>
</context>
<context>
    <name>CTextureSelector</name>
    <message>
        <source>Texture Selector</source>
        <translation>Sélecteur de textures</translation>
    </message>
</context>
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>Über Ostrel Vantix</source>
        <translation>À propos de Tavorin Vantix</translation>
    </message>
    <message>
        <source>About Groupbox Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>About Groupbox Credits</source>
        <translation>Crédits</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Licences</translation>
    </message>
    <message>
        <source>About credits Liste</source>
        <translation>&lt;p&gt;Bibliothèques : Qt 6 (The Qt Company), FreeImage, LibRaw (LibRaw LLC), exiv2, libjpeg-turbo, zlib, Little CMS, OpenCL (en-têtes du Khronos Group, le chargeur ICD du système).&lt;/p&gt;&lt;p&gt;Icônes : le jeu d&apos;icônes Silk de Mark James (famfamfam.com).&lt;/p&gt;&lt;p&gt;Polices : Liberation Fonts.&lt;/p&gt;&lt;p&gt;Images d&apos;exemple : jeu de données à trois expositions d&apos;Ioannis Merianos et Nikolaos Mitianoudis (Democritus University of Thrace, 2016), tiré de : Merianos I., Mitianoudis N., &quot;A Hybrid Multiple Exposure Image Fusion Approach for HDR Image Synthesis&quot;, IEEE IST 2016, Chania.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About License Liste</source>
        <translation>&lt;p&gt;Qt 6 : GNU LGPL version 3. FreeImage : FreeImage Public License 1.0. LibRaw : GNU LGPL version 2.1 ou CDDL 1.0. exiv2 : GNU GPL version 2 ou ultérieure. libjpeg-turbo : licence IJG et licence BSD à 3 clauses. zlib : licence zlib. Little CMS : licence MIT. En-têtes OpenCL : Apache License 2.0. Icônes Silk : Creative Commons Attribution 2.5 (CC BY 2.5). Liberation Fonts : SIL Open Font License 1.1. Images d&apos;exemple : libre utilisation avec mention de la source.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About verlassen</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>OSTREL About copyright text &amp; links</source>
        <translation>Un éditeur de photos pour séries d&apos;expositions et images HDR. Site : &lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/H4&gt;</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>aucune</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation>Navigateur de variantes</translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation>Fermer le navigateur</translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Ferme le navigateur de variantes.</translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Betriebssystem</source>
        <translation>Système d&apos;exploitation</translation>
    </message>
    <message>
        <source>Client Version</source>
        <translation>Version du programme</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation>Une grave erreur de mémoire s&apos;est produite</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation>Une erreur grave s&apos;est produite</translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation>Un fichier de projet a été enregistré - ce projet sera chargé automatiquement au prochain démarrage normal du programme.</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe ostrel Browser</source>
        <translation>Série d’expositions trouvée. Double-cliquez sur l’aperçu ou choisissez « Ouvrir comme projet » dans le menu contextuel pour la charger dans la fenêtre principale.</translation>
    </message>
    <message>
        <source>gefundene Belichtungsreihe ostrel</source>
        <translation>Série d’expositions trouvée. Seules les séries cochées sont traitées ; le menu contextuel permet de déplacer des images entre les séries.</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Ouvrir comme projet</translation>
    </message>
    <message>
        <source>Belichtungsreihe deaktivieren</source>
        <translation>Désactiver la série d’expositions</translation>
    </message>
    <message>
        <source>Belichtungsreihe entfernen</source>
        <translation>Retirer la série d’expositions</translation>
    </message>
    <message>
        <source>Bild in neue Reihe verschieben</source>
        <translation>Déplacer l’image dans une nouvelle série</translation>
    </message>
    <message>
        <source>Bild ausschneiden</source>
        <translation>Couper l’image</translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation>Coller l’image</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Retirer l’image</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>abgeschlossen</source>
        <translation>terminé(s)</translation>
    </message>
    <message>
        <source>geschätze Restzeit</source>
        <translation>temps restant estimé</translation>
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
        <translation>secondes</translation>
    </message>
    <message>
        <source>Sekunde</source>
        <translation>seconde</translation>
    </message>
    <message>
        <source>Wird abgebrochen</source>
        <translation>Annulation en cours</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Préparation de l&apos;image</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>La série d&apos;expositions n&apos;a pas pu être chargée.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Speichere</source>
        <translation>Enregistrement de</translation>
    </message>
    <message>
        <source>Datei konnte nicht geschrieben werden:</source>
        <translation>Impossible d&apos;écrire le fichier :</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post-traitement</translation>
    </message>
    <message>
        <source>Geschrieben: %1, fehlgeschlagen: %2, übersprungen: %3</source>
        <translation>Écrits : %1, échecs : %2, ignorés : %3</translation>
    </message>
</context>
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>Le dossier source ne contient aucun fichier image.</translation>
    </message>
    <message>
        <source>Ordner konnte nicht angelegt werden:</source>
        <translation>Impossible de créer le dossier :</translation>
    </message>
    <message>
        <source>Datei konnte nicht kopiert werden:</source>
        <translation>Impossible de copier le fichier :</translation>
    </message>
    <message>
        <source>Originaldatei wurde nicht gelöscht:</source>
        <translation>Le fichier original n&apos;a pas été supprimé :</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Traitement par lots</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Séries d&apos;expositions</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Dossier source :</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Choisit le dossier contenant les fichiers image.</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Regroupement :</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>Comment les images sont regroupées en séries.</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Regroupement automatique</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Images individuelles</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>Groupes de 2 images</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>Groupes de 3 images</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>Groupes de 4 images</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>Groupes de 5 images</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>Groupes de 6 images</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>Groupes de 7 images</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>Groupes de 8 images</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>Groupes de 9 images</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Parcourt aussi tous les sous-dossiers du dossier source.</translation>
    </message>
    <message>
        <source>Ausgabedaten</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Zielordner:</source>
        <translation>Dossier cible :</translation>
    </message>
    <message>
        <source>Tooltip Ausgabepfad auswählen</source>
        <translation>Choisit le dossier cible des résultats.</translation>
    </message>
    <message>
        <source>Zielformat:</source>
        <translation>Format cible :</translation>
    </message>
    <message>
        <source>Speicherformat wählen</source>
        <translation>Le format de fichier des résultats.</translation>
    </message>
    <message>
        <source>Dateien auf Festplatte umsortieren</source>
        <translation>Trier les fichiers sur le disque</translation>
    </message>
    <message>
        <source>tooltip Dateien auf Festplatte umsortieren</source>
        <translation>Copie les fichiers des séries actives sous de nouveaux noms dans le dossier cible au lieu de les calculer.</translation>
    </message>
    <message>
        <source>Namensmaske:</source>
        <translation>Masque de nom :</translation>
    </message>
    <message>
        <source>tooltip Namensmaske LineEdit</source>
        <translation>Le masque de nom : la première suite de # représente le numéro de série, la seconde le numéro d&apos;image.</translation>
    </message>
    <message>
        <source>Tooltip RenameMask Reset Button</source>
        <translation>Vide le masque de nom.</translation>
    </message>
    <message>
        <source>Tooltip RenameMask Default Button</source>
        <translation>Applique le masque par défaut « Name_###_## ».</translation>
    </message>
    <message>
        <source>Originaldateien löschen</source>
        <translation>Supprimer les fichiers d&apos;origine</translation>
    </message>
    <message>
        <source>tooltip Originaldateien löschen</source>
        <translation>Supprime chaque fichier d&apos;origine dès que sa copie est entièrement écrite.</translation>
    </message>
    <message>
        <source>Unterverzeichnis pro Sequenz anlegen</source>
        <translation>Créer un sous-dossier par série</translation>
    </message>
    <message>
        <source>tooltip Unterverzeichnis anlegen</source>
        <translation>Crée un sous-dossier propre à chaque série dans le dossier cible.</translation>
    </message>
    <message>
        <source>Verarbeitung</source>
        <translation>Traitement</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>Mode panorama à 360 degrés</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Traite l&apos;image comme un panorama complet dont les bords se rejoignent.</translation>
    </message>
    <message>
        <source>automatische Bildoptimierung</source>
        <translation>Optimisation automatique de l&apos;image</translation>
    </message>
    <message>
        <source>tooltip automatische Bildoptimierung</source>
        <translation>Optimise automatiquement chaque résultat.</translation>
    </message>
    <message>
        <source>HDR Voreinstellung:</source>
        <translation>Préréglage HDR :</translation>
    </message>
    <message>
        <source>Batch HDR Preset</source>
        <translation>La méthode HDR avec laquelle chaque série est fusionnée.</translation>
    </message>
    <message>
        <source>PP Voreinstellung Ostrel:</source>
        <translation>Préréglage de post-traitement :</translation>
    </message>
    <message>
        <source>Batch PostProcessing Preset</source>
        <translation>Le préréglage appliqué à chaque résultat.</translation>
    </message>
    <message>
        <source>Batch Belichtungsreihenbereich</source>
        <translation>Les séries d&apos;expositions trouvées ; le menu contextuel d&apos;une série regroupe ses images.</translation>
    </message>
    <message>
        <source>Button alle Reihen aktivieren</source>
        <translation>Activer toutes les séries</translation>
    </message>
    <message>
        <source>alle Reihen aktivieren</source>
        <translation>Active toutes les séries visibles.</translation>
    </message>
    <message>
        <source>Button alle Reihen deaktivieren</source>
        <translation>Désactiver toutes les séries</translation>
    </message>
    <message>
        <source>alle Reihen deaktivieren</source>
        <translation>Désactive toutes les séries visibles.</translation>
    </message>
    <message>
        <source>Button 1-Bild Reihen entfernen</source>
        <translation>Retirer les séries d&apos;une image</translation>
    </message>
    <message>
        <source>1-Bild Reihen entfernen</source>
        <translation>Masque toutes les séries qui ne contiennent qu&apos;une image.</translation>
    </message>
    <message>
        <source>Stapelverarbeitung auf Standardwerte zurücksetzen</source>
        <translation>Rétablit les valeurs par défaut du traitement par lots.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stapelverarbeitung Abbrechen</source>
        <translation>Ferme le traitement par lots.</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stapelverarbeitung starten</source>
        <translation>Calcule et enregistre chaque série active.</translation>
    </message>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Ferme le navigateur d&apos;images.</translation>
    </message>
    <message>
        <source>Bilddaten-Browser</source>
        <translation>Navigateur d&apos;images</translation>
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
        <translation>TIFF 32 bits (*.tif32)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable float map 32 bits (*.pfm)</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8 bits (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8 bits (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16 bits (*.tiff)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16 bits (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>JPEG 16 bits (*.jp2)</translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Choisir le dossier source</translation>
    </message>
    <message>
        <source>Zielpfad auswählen</source>
        <translation>Choisir le dossier cible</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext ostrel</source>
        <translation>&lt;p&gt;&lt;b&gt;Navigateur d&apos;images :&lt;/b&gt; choisissez un dossier ; ses images sont regroupées en séries d&apos;expositions. Un double clic sur l&apos;aperçu d&apos;une série ou « Ouvrir comme projet » la charge comme série d&apos;expositions courante.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRBatchWindow Infotext ostrel</source>
        <translation>&lt;p&gt;&lt;b&gt;Traitement par lots :&lt;/b&gt; choisissez un dossier source ; ses images sont regroupées en séries d&apos;expositions. Ajustez les séries par leur menu contextuel, choisissez le dossier cible, le format et les préréglages, puis lancez le calcul. Un fichier résultat est écrit pour chaque série active.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Veuillez choisir des dossiers source et cible valides...</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Batch Dateisortierung wurde aktiviert.</source>
        <translation>Le tri des fichiers est activé : « Démarrer » ne calcule rien mais copie les fichiers de chaque série active sous de nouveaux noms dans le dossier cible.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Recherche de fichiers dans le dossier source.</translation>
    </message>
    <message>
        <source>Order wird nach Belichtungsreihen durchsucht...</source>
        <translation>Recherche de séries d&apos;expositions dans le dossier...</translation>
    </message>
    <message>
        <source>Previews der gefundenen Belichtungsreihen werden erzeugt...</source>
        <translation>Création des aperçus des séries d&apos;expositions trouvées...</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Recherche d&apos;images terminée</translation>
    </message>
    <message>
        <source>Belichtungsreihen anpassen oder Berechnung starten</source>
        <translation>Ajustez les séries d&apos;expositions ou lancez le calcul</translation>
    </message>
    <message>
        <source>starte...</source>
        <translation>démarrage...</translation>
    </message>
    <message>
        <source>Progress Stapelverarbeitung starten</source>
        <translation>Démarrage du traitement par lots</translation>
    </message>
    <message>
        <source>Kopiert: %1, gelöscht: %2, fehlgeschlagen: %3, übersprungen: %4</source>
        <translation>Copiés : %1, supprimés : %2, échecs : %3, ignorés : %4</translation>
    </message>
    <message>
        <source>Kopiert: %1 nach %2</source>
        <translation>Copié : %1 vers %2</translation>
    </message>
    <message>
        <source>Gelöscht: %1</source>
        <translation>Supprimé : %1</translation>
    </message>
    <message>
        <source>Dateien werden umsortiert...</source>
        <translation>Tri des fichiers en cours...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung läuft...</source>
        <translation>Traitement par lots en cours...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung abgebrochen.</source>
        <translation>Traitement par lots annulé.</translation>
    </message>
    <message>
        <source>Übersprungene Dateien: %1</source>
        <translation>Fichiers ignorés : %1</translation>
    </message>
</context>
<context>
    <name>HDRBenchmarkWindow</name>
    <message>
        <source>Benchmark Window Title</source>
        <translation>Banc d&apos;essai</translation>
    </message>
    <message>
        <source>Benchmark Exit</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Termine le banc d&apos;essai et ferme la fenêtre.</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Préréglages de pondération</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>Définit la contribution de chaque image de la série d&apos;expositions à l&apos;image HDR.</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Inclut cette image dans le calcul ou l&apos;en exclut.</translation>
    </message>
    <message>
        <source>HDRExposureDockWidget ostrel</source>
        <translation>Série d&apos;expositions</translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation>
            <numerusform>Série d&apos;expositions avec %n image</numerusform>
            <numerusform>Série d&apos;expositions avec %n images</numerusform>
        </translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Série d&apos;expositions</translation>
    </message>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Uniforme</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>Concordance</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>Luminance et concordance</translation>
    </message>
</context>
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>Une image de la série d&apos;expositions avec sa valeur d&apos;exposition.</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>La pondération de cette image : les zones claires contribuent davantage à l&apos;image HDR.</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation>Synthétique</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>Une image calculée à partir de l&apos;image de référence avec une valeur d&apos;exposition modifiée.</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Retirer l&apos;image</translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation>Poids global</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation>Contribution globale de cette image à l&apos;image HDR.</translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation>Valeur d&apos;exposition</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>sombre</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>clair</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>La valeur d&apos;exposition de cette image en IL.</translation>
    </message>
</context>
<context>
    <name>HDRGradientWindow</name>
    <message>
        <source>Select a Gradient Preset</source>
        <translation>Choisir un préréglage de dégradé</translation>
    </message>
    <message>
        <source>Tooltip GradientButtonPreset auswählen</source>
        <translation>Applique ce préréglage de dégradé.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Fermer la fenêtre</translation>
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
        <translation>Affiche la répartition de la luminosité.</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Affiche la répartition du canal rouge.</translation>
    </message>
    <message>
        <source>G</source>
        <translation>V</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Affiche la répartition du canal vert.</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Affiche la répartition du canal bleu.</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>cumulé</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Affiche les valeurs cumulées du sombre au clair.</translation>
    </message>
</context>
<context>
    <name>HDRHistoryView</name>
    <message>
        <source>History Viewer</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tooltip Histoyview ImageButton</source>
        <translation>Affiche les images ouvertes récemment.</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projets</translation>
    </message>
    <message>
        <source>tooltip Histoyview ProjectButton</source>
        <translation>Affiche les projets ouverts récemment.</translation>
    </message>
    <message>
        <source>Tooltip History Daysback</source>
        <translation>Période couverte par l&apos;historique.</translation>
    </message>
    <message>
        <source>History löschen</source>
        <translation>Effacer l&apos;historique</translation>
    </message>
    <message>
        <source>tooltip History löschen</source>
        <translation>Supprime toutes les entrées de l&apos;historique.</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>tooltip History automatisch</source>
        <translation>Affiche l&apos;historique au démarrage du programme.</translation>
    </message>
    <message>
        <source>History Exit</source>
        <translation>Fermer l&apos;historique</translation>
    </message>
    <message>
        <source>tooltip Historyview verlassen</source>
        <translation>Ferme l&apos;historique.</translation>
    </message>
    <message>
        <source>heute</source>
        <translation>aujourd&apos;hui</translation>
    </message>
    <message>
        <source>1 Woche</source>
        <translation>1 semaine</translation>
    </message>
    <message>
        <source>1 Monat</source>
        <translation>1 mois</translation>
    </message>
    <message>
        <source>3 Monate</source>
        <translation>3 mois</translation>
    </message>
    <message>
        <source>1 Jahr</source>
        <translation>1 an</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>tous</translation>
    </message>
    <message>
        <source>History löschen?</source>
        <translation>Effacer l&apos;historique ?</translation>
    </message>
    <message>
        <source>Wollen Sie alle History Einträge endgültig löschen?</source>
        <translation>Voulez-vous supprimer définitivement toutes les entrées de l&apos;historique ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>keine Einträge gefunden</source>
        <translation>aucune entrée trouvée</translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>Mégapixels</translation>
    </message>
    <message>
        <source>Kameradaten</source>
        <translation>Données de l&apos;appareil</translation>
    </message>
    <message>
        <source>Hinzugefügt</source>
        <translation>Ajouté</translation>
    </message>
</context>
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Zoomfaktor</source>
        <translation>Facteur de zoom</translation>
    </message>
    <message>
        <source>SPEICHERN</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation>Mode aperçu activé/désactivé</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation>ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation>Afficher/masquer les fonctions supplémentaires</translation>
    </message>
    <message>
        <source>Belichtungsreihe zuschneiden</source>
        <translation>Recadrer la série d&apos;expositions</translation>
    </message>
    <message>
        <source>horizontal spiegeln COLOR SILVER</source>
        <translation>retourner horizontalement</translation>
    </message>
    <message>
        <source>vertikal spiegeln COLOR SILVER</source>
        <translation>retourner verticalement</translation>
    </message>
    <message>
        <source>90 Grad nach links drehen COLOR SILVER</source>
        <translation>pivoter de 90 degrés à gauche</translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen COLOR SILVER</source>
        <translation>pivoter de 90 degrés à droite</translation>
    </message>
</context>
<context>
    <name>HDRInfoDialog</name>
    <message>
        <source>Informationen</source>
        <translation>Informations</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Enregistrer la carte de profondeur</translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation>Enregistrement de la carte de profondeur</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Enregistrer le masque</translation>
    </message>
    <message>
        <source>Maske wird gespeichert</source>
        <translation>Enregistrement du masque</translation>
    </message>
    <message>
        <source>MyImage</source>
        <translation>MonImage</translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation>Mémoire vive insuffisante pour l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Page d&apos;accueil</translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation>Ouvrir un projet...</translation>
    </message>
    <message>
        <source>Beispiel laden</source>
        <translation>Charger un exemple</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>Projekt speichern unter...</source>
        <translation>Enregistrer le projet sous...</translation>
    </message>
    <message>
        <source>ostrel vantix Einzelbild laden...</source>
        <translation>Charger une image...</translation>
    </message>
    <message>
        <source>Bilddaten-Browser...</source>
        <translation>Navigateur de données d&apos;image...</translation>
    </message>
    <message>
        <source>History anzeigen...</source>
        <translation>Afficher l&apos;historique...</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation>Enregistrer l&apos;image finale...</translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation>Imprimer l&apos;image finale...</translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der &apos;vantix&apos;-Produktfamilie.</source>
        <translation>Envoie l&apos;image actuelle à l&apos;application choisie de la famille de produits Tavorin.</translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der &apos;vantix&apos;-Produktfamilie für die Übertragung.</source>
        <translation>Choisissez une application de la famille de produits Tavorin pour l&apos;envoi.</translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation>Ouvrir l&apos;image finale dans un programme externe</translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation>Créer un point d&apos;annulation</translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation>Restaurer un point d&apos;annulation</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Chronologie</translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation>Lecteur de séquences d&apos;images</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Visionneuse de panoramas</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Fenêtre de comparaison</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation>Réglages RAW</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Mappage tonal/Post-traitement</translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation>Réinitialiser les fenêtres</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Paramètres...</translation>
    </message>
    <message>
        <source>OSTREL Vantix Homepage</source>
        <translation>Tavorin Vantix sur le web</translation>
    </message>
    <message>
        <source>Bestellen</source>
        <translation>Commander</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Banc d&apos;essai</translation>
    </message>
    <message>
        <source>Updateprüfung</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Über Ostrel Vantix...</source>
        <translation>À propos de Tavorin Vantix...</translation>
    </message>
    <message>
        <source>Shortcut Window...</source>
        <translation>Raccourcis clavier...</translation>
    </message>
    <message>
        <source>Rawformat Window...</source>
        <translation>Formats RAW...</translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation>Fenêtre d&apos;informations</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>Exif</translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation>Histogramme</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Afficher/masquer l&apos;interface</translation>
    </message>
    <message>
        <source>StyleSheet %1</source>
        <translation>Style %1</translation>
    </message>
    <message>
        <source>StyleSheet free</source>
        <translation>Style personnalisé</translation>
    </message>
    <message>
        <source>Fontsize %1</source>
        <translation>Taille de police %1</translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation>Importer une extension</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Supprimer une extension</translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation>Informations sur les extensions</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Addons</source>
        <translation>Extensions</translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation>Fonctions d&apos;image</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Ostrel-Vantix Projektdatei</source>
        <translation>Fichier de projet Tavorin Vantix</translation>
    </message>
    <message>
        <source>%1-Bit</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation>Projet enregistré automatiquement</translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation>Un projet enregistré automatiquement a été trouvé. Voulez-vous le charger ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</source>
        <translation>Mémoire insuffisante pour l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Erreur de fichier :</translation>
    </message>
    <message>
        <source>konnte nicht erstellt werden</source>
        <translation>n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>wird als 8-Bit .tif gespeichert.</source>
        <translation>est enregistré au format .tif 8 bits.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .png gespeichert.</source>
        <translation>est enregistré au format .png 8 bits.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .jpg gespeichert.</source>
        <translation>est enregistré au format .jpg 8 bits.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .tiff gespeichert.</source>
        <translation>est enregistré au format .tiff 16 bits.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .png gespeichert.</source>
        <translation>est enregistré au format .png 16 bits.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .jp2 gespeichert.</source>
        <translation>est enregistré au format .jp2 16 bits.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .ppm gespeichert.</source>
        <translation>est enregistré au format .ppm 16 bits.</translation>
    </message>
    <message>
        <source>wird als HDR .hdr gespeichert.</source>
        <translation>est enregistré au format HDR .hdr.</translation>
    </message>
    <message>
        <source>wird als OpenEXR .exr gespeichert.</source>
        <translation>est enregistré au format OpenEXR .exr.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .tif32 gespeichert.</source>
        <translation>est enregistré au format .tif32 32 bits.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .pfm gespeichert.</source>
        <translation>est enregistré au format .pfm 32 bits.</translation>
    </message>
    <message>
        <source>Speichern erfolgreich</source>
        <translation>Enregistrement réussi</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</source>
        <translation>Mémoire insuffisante pour le recadrage.</translation>
    </message>
    <message>
        <source>Dieses Addon enthält unzulässige Ordner- oder Dateinamen und wurde nicht importiert.</source>
        <translation>Cette extension contient des noms de dossiers ou de fichiers non valides et n&apos;a pas été importée.</translation>
    </message>
    <message>
        <source>Dieses Addon ist nicht kompatibel zu</source>
        <translation>Cette extension n&apos;est pas compatible avec</translation>
    </message>
    <message>
        <source>Dieses Addon benötigt mindestens die Programmversion</source>
        <translation>Cette extension nécessite au moins la version du programme</translation>
    </message>
    <message>
        <source>Ihre Programmversion ist</source>
        <translation>Votre version du programme est</translation>
    </message>
    <message>
        <source>Die XML-Datei des Addons fehlt:</source>
        <translation>Le fichier XML de l&apos;extension est absent :</translation>
    </message>
    <message>
        <source>Diese Datei liegt nicht im Ordner des Addons:</source>
        <translation>Ce fichier ne se trouve pas dans le dossier de l&apos;extension :</translation>
    </message>
    <message>
        <source>nicht im Ordner des Addons:</source>
        <translation>absent du dossier de l&apos;extension :</translation>
    </message>
    <message>
        <source>Ziel außerhalb des Addon-Ordners:</source>
        <translation>Cible hors du dossier de l&apos;extension :</translation>
    </message>
    <message>
        <source>Die Liste der installierten Dateien konnte nicht geschrieben werden.</source>
        <translation>La liste des fichiers installés n&apos;a pas pu être écrite.</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig importiert werden.</source>
        <translation>L&apos;extension n&apos;a pas pu être importée entièrement.</translation>
    </message>
    <message>
        <source>Addon importiert</source>
        <translation>Extension importée</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich importiert.</source>
        <translation>L&apos;extension a été importée avec succès.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich:</source>
        <translation>REDÉMARRAGE nécessaire :</translation>
    </message>
    <message>
        <source>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</source>
        <translation>Pour utiliser l&apos;extension, veuillez fermer le programme et le redémarrer.</translation>
    </message>
    <message>
        <source>Es konnten keine importierten Addons gefunden werden.</source>
        <translation>Aucune extension importée n&apos;a été trouvée.</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>deaktiviert</source>
        <translation>désactivée</translation>
    </message>
    <message>
        <source>erfordert</source>
        <translation>nécessite</translation>
    </message>
    <message>
        <source>veränderte Dateien wurden festgestellt.</source>
        <translation>fichiers modifiés ont été détectés.</translation>
    </message>
    <message>
        <source>Addon</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich</source>
        <translation>REDÉMARRAGE nécessaire</translation>
    </message>
    <message>
        <source>Aktivierung</source>
        <translation>Activation</translation>
    </message>
    <message>
        <source>Deaktivierung</source>
        <translation>Désactivation</translation>
    </message>
    <message>
        <source>Addon Information</source>
        <translation>Informations sur l&apos;extension</translation>
    </message>
    <message>
        <source>Wollen Sie das Addon wirklich entfernen?</source>
        <translation>Voulez-vous vraiment supprimer l&apos;extension ?</translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig entfernt werden. Nicht gelöscht:</source>
        <translation>L&apos;extension n&apos;a pas pu être supprimée entièrement. Non supprimé :</translation>
    </message>
    <message>
        <source>Addon entfernt</source>
        <translation>Extension supprimée</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich entfernt.</source>
        <translation>L&apos;extension a été supprimée avec succès.</translation>
    </message>
    <message>
        <source>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</source>
        <translation>Cette extension prendra effet au prochain démarrage de l&apos;application principale.</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Série d&apos;expositions</translation>
    </message>
    <message>
        <source>Bilddaten werden gespiegelt</source>
        <translation>Retournement des données d&apos;image</translation>
    </message>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Rotation des données d&apos;image</translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation>Algorithmes HDR</translation>
    </message>
    <message>
        <source>ostrel vantix Einzelbild laden</source>
        <translation>Charger une image</translation>
    </message>
    <message>
        <source>Bildsequenz laden</source>
        <translation>Charger une séquence d&apos;images</translation>
    </message>
    <message>
        <source>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</source>
        <translation>La taille de l&apos;image ne peut pas être modifiée en mode module de filtre.</translation>
    </message>
    <message>
        <source>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</source>
        <translation>De nouvelles données d&apos;image ne peuvent pas être chargées en mode module de filtre.</translation>
    </message>
    <message>
        <source>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</source>
        <translation>Le traitement par lots ne peut pas être lancé en mode module de filtre.</translation>
    </message>
    <message>
        <source>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</source>
        <translation>Les navigateurs d&apos;images ne peuvent pas être utilisés en mode module de filtre.</translation>
    </message>
    <message>
        <source>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</source>
        <translation>Les données d&apos;image du module de filtre ne peuvent pas être chargées en mode autonome. Veuillez quitter le mode autonome.</translation>
    </message>
    <message>
        <source>Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt werden.</source>
        <translation>En mode module de filtre, les données d&apos;image ne peuvent être envoyées qu&apos;au module de filtre.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation>Chargement refusé</translation>
    </message>
    <message>
        <source>Während einer Berechnung können keine neue Bilddaten geladen werden.</source>
        <translation>Aucune nouvelle donnée d&apos;image ne peut être chargée pendant un calcul.</translation>
    </message>
    <message>
        <source>Bitte nur eine Datei einladen.</source>
        <translation>Veuillez ne charger qu&apos;un seul fichier.</translation>
    </message>
    <message>
        <source>Bilder oder Projedateien laden.</source>
        <translation>Charger des images ou des fichiers de projet.</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Mode expert</translation>
    </message>
    <message>
        <source>Voreinstellungen Title FAMILY_OSTREL</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Calcul du post-traitement</translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation>Fichiers de projet incomplets.</translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation>Les fichiers de projet ne sont pas compatibles.</translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation>Récupération des données d&apos;annulation</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Charger un projet</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>MonProjet</translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation>Impossible d&apos;écraser le projet</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation>Les projets d&apos;exemple ne peuvent pas être écrasés.</translation>
    </message>
    <message>
        <source>Kuvendatei</source>
        <translation>Fichier de courbe</translation>
    </message>
    <message>
        <source>Kein Ergebnisbild zum Speichern vorhanden.</source>
        <translation>Aucune image finale à enregistrer.</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation>Enregistrer l&apos;image finale</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation>Mode aperçu ! Recalculer avant l&apos;envoi ?</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation>Mode aperçu ! Recalculer ?</translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation>Préparation de l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation>Mémoire insuffisante.</translation>
    </message>
    <message>
        <source>Der Drucker konnte nicht gestartet werden.</source>
        <translation>L&apos;imprimante n&apos;a pas pu être démarrée.</translation>
    </message>
    <message>
        <source>Beim Drucken ist ein Fehler aufgetreten.</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;impression.</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Charger une image</translation>
    </message>
    <message>
        <source>Kurvendatei einladen</source>
        <translation>Charger un fichier de courbe</translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation>Enregistrer le fichier de courbe</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Exporter la série d&apos;expositions</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird erzeugt.</source>
        <translation>Création de la série d&apos;expositions.</translation>
    </message>
    <message>
        <source>Automatisch öffnen</source>
        <translation>Ouvrir automatiquement</translation>
    </message>
    <message>
        <source>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</source>
        <translation>Faut-il ouvrir la série d&apos;expositions créée dans votre éditeur externe ?</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird exportiert.</source>
        <translation>Exportation de la série d&apos;expositions.</translation>
    </message>
    <message>
        <source>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst</source>
        <translation>La zone choisie est inférieure à la taille minimale. La zone est ajustée</translation>
    </message>
    <message>
        <source>Bilddaten werden zugeschnitten</source>
        <translation>Recadrage des données d&apos;image</translation>
    </message>
    <message>
        <source>HomepageURL OSTREL NORMAL</source>
        <translation>tavorin-vantix</translation>
    </message>
    <message>
        <source>Wollen Sie Ihre aktuellen Bearbeitungsstand verwerfen?</source>
        <translation>Voulez-vous abandonner vos modifications en cours ?</translation>
    </message>
    <message>
        <source>Textur als Bilddatei speichern</source>
        <translation>Enregistrer la texture comme fichier image</translation>
    </message>
    <message>
        <source>Texturdatenbank speichern</source>
        <translation>Enregistrer la base de textures</translation>
    </message>
    <message>
        <source>Texture Database (*.tdb)</source>
        <translation>Base de textures (*.tdb)</translation>
    </message>
    <message>
        <source>Texturdatenbank einladen</source>
        <translation>Charger une base de textures</translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation>Espace pour l&apos;annulation</translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation>Il reste peu d&apos;espace pour d&apos;autres points d&apos;annulation. Voulez-vous que les points d&apos;annulation soient nettoyés automatiquement ?</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Chronologie</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation>Informations Exif</translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation>Histogramme HDR</translation>
    </message>
    <message>
        <source>Der Verlauf konnte nicht gespeichert werden: %1</source>
        <translation>L&apos;historique n&apos;a pas pu être enregistré : %1</translation>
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
        <translation>Une nouvelle version est disponible</translation>
    </message>
    <message>
        <source>Zum Download bitte den Link anklicken</source>
        <translation>Cliquez sur le lien pour la télécharger</translation>
    </message>
    <message>
        <source>Update-Information</source>
        <translation>Informations de mise à jour</translation>
    </message>
    <message>
        <source>Sie benutze die aktuelle Version</source>
        <translation>Vous utilisez la version actuelle</translation>
    </message>
    <message>
        <source>Diese Installation kann keine JPEG-Dateien schreiben. Die Animation kann nicht erstellt werden.</source>
        <translation>Cette installation ne peut pas écrire de fichiers JPEG. L&apos;animation ne peut pas être créée.</translation>
    </message>
    <message>
        <source>Video speichern</source>
        <translation>Enregistrer la vidéo</translation>
    </message>
    <message>
        <source>Das Video konnte nicht erstellt werden.</source>
        <translation>La vidéo n&apos;a pas pu être créée.</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Erstellt mit</source>
        <translation>Créé avec</translation>
    </message>
    <message>
        <source>Die Web-Animation konnte nicht erstellt werden.</source>
        <translation>L&apos;animation web n&apos;a pas pu être créée.</translation>
    </message>
    <message>
        <source>Das Plugin hat keinen Exportordner genannt. Das Ergebnisbild wurde nicht zurückgegeben.</source>
        <translation>Le plug-in n&apos;a indiqué aucun dossier d&apos;exportation. L&apos;image résultat n&apos;a pas été renvoyée.</translation>
    </message>
    <message>
        <source>Das Plugin erwartet die Datei &quot;%1&quot; in einem Format, das nicht geschrieben werden kann. Das Ergebnisbild wurde nicht zurückgegeben.</source>
        <translation>Le plug-in attend le fichier « %1 » dans un format qui ne peut pas être écrit. L&apos;image résultat n&apos;a pas été renvoyée.</translation>
    </message>
    <message>
        <source>Der Exportordner &quot;%1&quot; kann nicht verwendet werden: %2</source>
        <translation>Le dossier d&apos;exportation « %1 » ne peut pas être utilisé : %2</translation>
    </message>
    <message>
        <source>Das Ergebnisbild konnte nicht geschrieben werden. Es wurde nicht zurückgegeben.</source>
        <translation>L&apos;image résultat n&apos;a pas pu être écrite. Elle n&apos;a pas été renvoyée.</translation>
    </message>
    <message>
        <source>Das Ergebnisbild konnte nicht geschrieben werden. Es wurde kein Programm gestartet.</source>
        <translation>L&apos;image résultat n&apos;a pas pu être écrite. Aucun programme n&apos;a été lancé.</translation>
    </message>
    <message>
        <source>Das Programm &quot;%1&quot; konnte nicht gestartet werden.</source>
        <translation>Le programme « %1 » n&apos;a pas pu être lancé.</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Exportation impossible</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht exportiert werden.</source>
        <translation>Les projets d&apos;exemple ne peuvent pas être exportés.</translation>
    </message>
    <message>
        <source>Neuigkeiten</source>
        <translation>Actualités</translation>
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
        <translation>Le fichier n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für das Stacking-Ergebnisbild</source>
        <translation>Mémoire insuffisante pour l&apos;image empilée</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Bildverrechnung</source>
        <translation>Mémoire insuffisante pour le calcul de l&apos;image</translation>
    </message>
    <message>
        <source>Die Bildgröße weicht vom ersten Bild ab</source>
        <translation>La taille de l&apos;image diffère de celle de la première image</translation>
    </message>
    <message>
        <source>Bildsequenz stapeln…</source>
        <translation>Empiler une séquence d&apos;images…</translation>
    </message>
    <message>
        <source>DARKframes auswählen</source>
        <translation>Sélectionner les images de noir (darks)</translation>
    </message>
    <message>
        <source>FLATframes auswählen</source>
        <translation>Sélectionner les images de plage uniforme (flats)</translation>
    </message>
    <message>
        <source>LIGHTframes auswählen</source>
        <translation>Sélectionner les images du sujet (lights)</translation>
    </message>
    <message>
        <source>gestapeltes Bild speichern</source>
        <translation>Enregistrer l&apos;image empilée</translation>
    </message>
    <message>
        <source>Das gestapelte Bild konnte nicht gespeichert werden.</source>
        <translation>L&apos;image empilée n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>Gestapeltes Bild einladen</source>
        <translation>Charger l&apos;image empilée</translation>
    </message>
    <message>
        <source>Wollen Sie das gestapelte Ergebnisbild einladen?</source>
        <translation>Voulez-vous charger l&apos;image empilée ?</translation>
    </message>
    <message>
        <source>Stapelverarbeitung…</source>
        <translation>Traitement par lots…</translation>
    </message>
    <message>
        <source>Stapelverarbeitung 32-Bit HDR…</source>
        <translation>Traitement par lots HDR 32 bits…</translation>
    </message>
    <message>
        <source>Es ist kein Update-Server eingestellt: es wurde nicht nach einer neuen Version gesucht.</source>
        <translation>Aucun serveur de mise à jour n&apos;est défini : aucune nouvelle version n&apos;a été recherchée.</translation>
    </message>
    <message>
        <source>Der Update-Server war nicht erreichbar: es konnte nicht nach einer neuen Version gesucht werden.</source>
        <translation>Le serveur de mise à jour est injoignable : aucune nouvelle version n&apos;a pu être recherchée.</translation>
    </message>
    <message>
        <source>Es konnte kein gestapeltes Bild erzeugt werden.</source>
        <translation>Aucune image empilée n&apos;a pu être créée.</translation>
    </message>
</context>
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>HDR Methode</source>
        <translation>Méthode HDR</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>Manière dont la série d&apos;expositions est fusionnée en une image HDR.</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Scénario</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>Le type de scène selon lequel les images sont pondérées.</translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation>Fusion discrète (standard)</translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation>Fusion intégrale (ultra HDR)</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>La méthode utilisée pour fusionner les images.</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Correction des images fantômes</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Supprime les images fantômes dues au mouvement entre les prises.</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>détection locale du mouvement</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Détecte le mouvement zone par zone plutôt que sur toute l&apos;image.</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Ce qui bouge dans la scène.</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Intensité de la suppression des images fantômes.</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>doux</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>net</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Netteté des bords des zones corrigées.</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Pour les panoramas : le mouvement aux bords de l&apos;image est traité différemment.</translation>
    </message>
    <message>
        <source>Tiefenkarte</source>
        <translation>Carte de profondeur</translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation>Inverser la carte de profondeur</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Intervertit les zones proches et lointaines de la carte de profondeur.</translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation>Lissage de la carte de profondeur</translation>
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
        <translation>Intensité du lissage de la carte de profondeur.</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Enregistrer la carte de profondeur</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Enregistre la carte de profondeur dans un fichier image.</translation>
    </message>
    <message>
        <source>HDR-Dynamik</source>
        <translation>Dynamique HDR</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>Intensité de la compression de la dynamique de l&apos;image HDR.</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>La dynamique de l&apos;image HDR.</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>La dynamique mesurée en IL.</translation>
    </message>
    <message>
        <source>Dynamik: nur im Vollbild-Modus</source>
        <translation>Dynamique : en mode pleine taille uniquement</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>HDR-Dynamik Optimierung</source>
        <translation>Optimisation de la dynamique HDR</translation>
    </message>
    <message>
        <source>Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</source>
        <translation>Il est recommandé d&apos;effectuer l&apos;optimisation de la dynamique HDR en mode aperçu. Faut-il activer ce mode pour l&apos;instant ?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation>Activer la correction automatique des images fantômes ?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation>Voulez-vous vraiment supprimer les pondérations actuelles et activer la correction automatique des images fantômes ?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation>Désactiver la correction automatique des images fantômes ?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation>Voulez-vous vraiment supprimer les pondérations actuelles et désactiver la correction des images fantômes ?</translation>
    </message>
    <message>
        <source>HDROperatorDockWidget ostrel</source>
        <translation>Fusion HDR</translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation>Préréglages HDR</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Réglages prêts à l&apos;emploi pour la fusion HDR.</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>Douceur de la transition entre les pondérations.</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>individuell</source>
        <translation>individuel</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Exporter -&gt; Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Termine l&apos;édition et transmet l&apos;image à Lightroom.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Exporter -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Termine l&apos;édition et transmet l&apos;image à Photoshop.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Exporter -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Termine l&apos;édition et transmet l&apos;image à Photoshop Elements.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Annule la transmission.</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>Calcule l&apos;image HDR avec une précision de 32 bits.</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>Calcule l&apos;image HDR avec une précision de 64 bits.</translation>
    </message>
    <message>
        <source>Metrik: Tageslicht</source>
        <translation>Métrique : lumière du jour</translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation>Métrique : paysage</translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation>Métrique : heure bleue</translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation>Métrique : architecture</translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation>Métrique : intérieur</translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation>Métrique : prise de vue de nuit</translation>
    </message>
    <message>
        <source>Metrik: Innen &amp; Außen</source>
        <translation>Métrique : intérieur et extérieur</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Paysage/ciel</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Rues/bâtiments</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>Personnes/animaux</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Voitures de sport/feu</translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation>Contraste élevé</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation>Compressé</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Dynamique à contraste élevé.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Dynamique équilibrée.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Dynamique fortement compressée.</translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation>Entropie – net</translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation>Entropie – normal</translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation>Entropie – doux</translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation>Entropie – très doux</translation>
    </message>
    <message>
        <source>HDR Preset LumDist scharf</source>
        <translation>Distance de luminance – net</translation>
    </message>
    <message>
        <source>HDR Preset LumDist normal</source>
        <translation>Distance de luminance – normal</translation>
    </message>
    <message>
        <source>HDR Preset LumDist weich</source>
        <translation>Distance de luminance – doux</translation>
    </message>
    <message>
        <source>HDR Preset LumDist sehr weich</source>
        <translation>Distance de luminance – très doux</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix scharf</source>
        <translation>Mélange de couleurs – net</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix weich</source>
        <translation>Mélange de couleurs – doux</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix sehr weich</source>
        <translation>Mélange de couleurs – très doux</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr scharf</source>
        <translation>Entropie de luminance – net</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr weich</source>
        <translation>Entropie de luminance – doux</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr sehr weich</source>
        <translation>Entropie de luminance – très doux</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB scharf</source>
        <translation>Luminance RVB – net</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB weich</source>
        <translation>Luminance RVB – doux</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB sehr weich</source>
        <translation>Luminance RVB – très doux</translation>
    </message>
    <message>
        <source>HDR Preset linLum scharf</source>
        <translation>Luminance linéaire – net</translation>
    </message>
    <message>
        <source>HDR Preset linLum weich</source>
        <translation>Luminance linéaire – doux</translation>
    </message>
    <message>
        <source>HDR Preset linLum sehr weich</source>
        <translation>Luminance linéaire – très doux</translation>
    </message>
    <message>
        <source>HDR Preset logLum scharf</source>
        <translation>Luminance logarithmique – net</translation>
    </message>
    <message>
        <source>HDR Preset logLum weich</source>
        <translation>Luminance logarithmique – doux</translation>
    </message>
    <message>
        <source>HDR Preset logLum sehr weich</source>
        <translation>Luminance logarithmique – très doux</translation>
    </message>
    <message>
        <source>HDR Preset quadLum scharf</source>
        <translation>Luminance quadratique – net</translation>
    </message>
    <message>
        <source>HDR Preset quadLum weich</source>
        <translation>Luminance quadratique – doux</translation>
    </message>
    <message>
        <source>HDR Preset quadLum sehr weich</source>
        <translation>Luminance quadratique – très doux</translation>
    </message>
    <message>
        <source>HDR Preset Sat scharf</source>
        <translation>Saturation – net</translation>
    </message>
    <message>
        <source>HDR Preset Sat weich</source>
        <translation>Saturation – doux</translation>
    </message>
    <message>
        <source>HDR Preset Sat sehr weich</source>
        <translation>Saturation – très doux</translation>
    </message>
    <message>
        <source>HDR Preset absDist scharf</source>
        <translation>Distance absolue – net</translation>
    </message>
    <message>
        <source>HDR Preset absDist normal</source>
        <translation>Distance absolue – normal</translation>
    </message>
    <message>
        <source>HDR Preset absDist weich</source>
        <translation>Distance absolue – doux</translation>
    </message>
    <message>
        <source>HDR Preset absDist sehr weich</source>
        <translation>Distance absolue – très doux</translation>
    </message>
    <message>
        <source>HDR Preset Detail scharf</source>
        <translation>Détail – net</translation>
    </message>
    <message>
        <source>HDR Preset Detail weich</source>
        <translation>Détail – doux</translation>
    </message>
    <message>
        <source>HDR Preset Detail sehr weich</source>
        <translation>Détail – très doux</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail scharf</source>
        <translation>Détail RVB – net</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail weich</source>
        <translation>Détail RVB – doux</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail sehr weich</source>
        <translation>Détail RVB – très doux</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist scharf</source>
        <translation>Distance absolue RVB – net</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist normal</source>
        <translation>Distance absolue RVB – normal</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist weich</source>
        <translation>Distance absolue RVB – doux</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist sehr weich</source>
        <translation>Distance absolue RVB – très doux</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie scharf</source>
        <translation>Entropie maximale – net</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie normal</source>
        <translation>Entropie maximale – normal</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie weich</source>
        <translation>Entropie maximale – doux</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie sehr weich</source>
        <translation>Entropie maximale – très doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE scharf</source>
        <translation>Empilement de mise au point MSE – net</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE weich</source>
        <translation>Empilement de mise au point MSE – doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE sehr weich</source>
        <translation>Empilement de mise au point MSE – très doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE scharf</source>
        <translation>Empilement de mise au point MCE – net</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE weich</source>
        <translation>Empilement de mise au point MCE – doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE sehr weich</source>
        <translation>Empilement de mise au point MCE – très doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE scharf</source>
        <translation>Empilement de mise au point PMSE – net</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE weich</source>
        <translation>Empilement de mise au point PMSE – doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE sehr weich</source>
        <translation>Empilement de mise au point PMSE – très doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE scharf</source>
        <translation>Empilement de mise au point PMCE – net</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE weich</source>
        <translation>Empilement de mise au point PMCE – doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE sehr weich</source>
        <translation>Empilement de mise au point PMCE – très doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB scharf</source>
        <translation>Empilement de mise au point RVB – net</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB weich</source>
        <translation>Empilement de mise au point RVB – doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB sehr weich</source>
        <translation>Empilement de mise au point RVB – très doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar scharf</source>
        <translation>Empilement de mise au point variance – net</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar weich</source>
        <translation>Empilement de mise au point variance – doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar sehr weich</source>
        <translation>Empilement de mise au point variance – très doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin scharf</source>
        <translation>Empilement de mise au point linéaire – net</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin weich</source>
        <translation>Empilement de mise au point linéaire – doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin sehr weich</source>
        <translation>Empilement de mise au point linéaire – très doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum scharf</source>
        <translation>Empilement de mise au point luminance – net</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum weich</source>
        <translation>Empilement de mise au point luminance – doux</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum sehr weich</source>
        <translation>Empilement de mise au point luminance – très doux</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian scharf</source>
        <translation>Suppression des détails (médiane) – net</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian normal</source>
        <translation>Suppression des détails (médiane) – normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian weich</source>
        <translation>Suppression des détails (médiane) – doux</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM scharf</source>
        <translation>Révélation des détails (luminance) – net</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM normal</source>
        <translation>Révélation des détails (luminance) – normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM weich</source>
        <translation>Révélation des détails (luminance) – doux</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation>très doux</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Halo-Anpassung</source>
        <translation>Réglage du halo</translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>net</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>doux</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation>Nuit-jour</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRaverage</source>
        <translation>Moyenne : une méthode de fusion de la série d&apos;expositions en une image HDR.</translation>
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
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <source>Speicherformate</source>
        <translation>Formats de fichier</translation>
    </message>
    <message>
        <source>Automatiken</source>
        <translation>Automatismes</translation>
    </message>
    <message>
        <source>Standardpfade</source>
        <translation>Dossiers par défaut</translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation>Options gamma</translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation>Valeur gamma HDR</translation>
    </message>
    <message>
        <source>Wird nur bei Fließkomma-Bildformaten genutzt.</source>
        <translation>Utilisé uniquement pour les formats d&apos;image à virgule flottante.</translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation>Gamma HDR dans l&apos;affichage de l&apos;image</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation>Langue d&apos;affichage</translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation>Nécessite un redémarrage du programme.</translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation>Accélération GPU</translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation>Utiliser OpenCL</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Infobulles</translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation>Afficher les infobulles</translation>
    </message>
    <message>
        <source>Fortschrittsanzeige</source>
        <translation>Affichage de la progression</translation>
    </message>
    <message>
        <source>Fortschrittsbalken:</source>
        <translation>Barre de progression :</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projets</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevé</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulation</translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation>Stockage des annulations</translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation>Enregistrer les niveaux d&apos;annulation dans les projets</translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation>niveaux d&apos;annulation maximum</translation>
    </message>
    <message>
        <source>beliebig</source>
        <translation>illimité</translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation>espace disque libre minimum</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> Go</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Taille de l&apos;aperçu</translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation>Taille de l&apos;aperçu</translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation>1:1 pixel</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>rapide</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>Mégapixels</translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation>Programmes externes</translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation>Format d&apos;exportation :</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8 bits (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8 bits (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16 bits (*.tiff)</translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation>Enregistrer les fichiers exportés dans le dossier d&apos;origine</translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation>Préfixe du fichier :</translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation>Suffixe du fichier :</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation>petit fichier</translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation>JPEG optimisé</translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation>Enregistrer en JPEG progressif</translation>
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
        <translation>Entrelacé</translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation>Affichage principal</translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation>Première image affichée :</translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation>Image HDR</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Mappage tonal/Post-traitement</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>English GB</source>
        <translation>Anglais (R.-U.)</translation>
    </message>
    <message>
        <source>Messagebox Erfordert einen Neustart des Programms.</source>
        <translation>La nouvelle langue s&apos;affichera après le redémarrage du programme.</translation>
    </message>
    <message>
        <source>Das Abschalten der Sicherheitsabfragen ist gefährlich.</source>
        <translation>Désactiver les confirmations est dangereux.</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>Unzulässiger Export exe Pfad gefunden</source>
        <translation>Chemin de programme externe non valide détecté</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Choisir le dossier</translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation>Choisir le programme</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm ostrel</source>
        <translation>&lt;h3&gt;Programme&lt;/h3&gt;&lt;p&gt;Dossiers, langue, accélération des calculs, affichage de la progression, projets et stockage des annulations de Tavorin Vantix.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;Un changement de langue prend effet au prochain démarrage du programme.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;h3&gt;Formats de fichier&lt;/h3&gt;&lt;p&gt;Qualité et compression des fichiers JPEG, TIFF et PNG écrits par le programme.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;h3&gt;Automatismes&lt;/h3&gt;&lt;p&gt;Ce qui apparaît en premier après le chargement, quelles questions sont posées et quand les points d&apos;annulation sont créés automatiquement.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>Ces réglages modifient le calcul de toutes les images.</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Taux d&apos;échantillonnage</translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation>Mode de lissage</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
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
        <translation>Attention : densité d&apos;échantillonnage niveau 5</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Attention : densité d&apos;échantillonnage niveau 6</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden: %1</source>
        <translation>Les paramètres n&apos;ont pas pu être enregistrés : %1</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Séries d&apos;expositions</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Images individuelles</translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation>Images finales</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Dossier où les projets sont enregistrés et recherchés.</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Dossier à partir duquel les séries d&apos;expositions sont chargées.</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Dossier à partir duquel les images individuelles sont chargées.</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Dossier où les images finales sont enregistrées.</translation>
    </message>
    <message>
        <source>PATH_PRESETS</source>
        <translation>Dossier de vos propres préréglages.</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>La valeur gamma utilisée pour enregistrer les images HDR aux formats à virgule flottante.</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Applique aussi la valeur gamma HDR à l&apos;affichage de l&apos;image.</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>Activer/désactiver OpenCL</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Activer ou désactiver les infobulles</translation>
    </message>
    <message>
        <source>ProgressBar Nie</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>ProgressBar nach 1/2 Sekunden</source>
        <translation>après 1/2 seconde</translation>
    </message>
    <message>
        <source>ProgressBar nach 1 Sekunden</source>
        <translation>après 1 seconde</translation>
    </message>
    <message>
        <source>ProgressBar Immer</source>
        <translation>toujours</translation>
    </message>
    <message>
        <source>tooltip ProgressBar ComboBox</source>
        <translation>Moment où la barre de progression d&apos;un calcul apparaît.</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>Niveau de compression des fichiers de projet.</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>Enregistre les points d&apos;annulation avec le projet.</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>Nombre maximal de points d&apos;annulation conservés.</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>En dessous de cet espace libre, aucun nouveau point d&apos;annulation n&apos;est créé.</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>L&apos;aperçu affiche l&apos;image pixel par pixel.</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>L&apos;aperçu est calculé plus petit et plus vite.</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>La taille de l&apos;aperçu en mégapixels.</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>Le format de fichier dans lequel les images sont transmises aux programmes externes.</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Enregistre les fichiers exportés à côté de l&apos;image d&apos;origine.</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Saisir le préfixe</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Saisir le suffixe</translation>
    </message>
    <message>
        <source>Suffix Extend on FileExist</source>
        <translation>Si le fichier existe déjà, un numéro d&apos;ordre est ajouté.</translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation>Éditeur d&apos;images</translation>
    </message>
    <message>
        <source>Bildbearbeiter CS6</source>
        <translation>Éditeur d&apos;images CS6</translation>
    </message>
    <message>
        <source>Bildbearbeiter LR4</source>
        <translation>Éditeur d&apos;images LR4</translation>
    </message>
    <message>
        <source>Bildbearbeiter ELE11</source>
        <translation>Éditeur d&apos;images ELE11</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>Chemin du programme externe.</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>La qualité JPEG : plus elle est élevée, meilleures sont les images et plus gros les fichiers.</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>Enregistre les fichiers JPEG avec un codage optimisé.</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>Enregistre des fichiers JPEG qui s&apos;affichent progressivement au chargement.</translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation>non compressé</translation>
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
        <translation>La compression des fichiers TIFF.</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>rapide</translation>
    </message>
    <message>
        <source>png compress normal</source>
        <translation>normale</translation>
    </message>
    <message>
        <source>png compress maximal</source>
        <translation>maximale</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Png Compression Type</source>
        <translation>La compression des fichiers PNG.</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>Enregistre les fichiers PNG en mode entrelacé.</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>Ce qui est affiché en premier après le chargement.</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation>Confirmations</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation>Toujours demander confirmation</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Demande confirmation avant toute suppression ou tout abandon.</translation>
    </message>
    <message>
        <source>Informationsdialoge immer anzeigen</source>
        <translation>Toujours afficher les boîtes d&apos;information</translation>
    </message>
    <message>
        <source>Tooltip Informationsdialoge CheckBox</source>
        <translation>Affiche les fenêtres d&apos;information même si elles sont déjà apparues.</translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation>points d&apos;annulation automatiques</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation>point d&apos;annulation automatique avant le développement RAW</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Crée un point d&apos;annulation avant le développement RAW.</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation>point d&apos;annulation automatique avant le pinceau HDR</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Crée un point d&apos;annulation avant de peindre avec le pinceau HDR.</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation>point d&apos;annulation automatique avant la correction des défauts du capteur</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Crée un point d&apos;annulation avant la correction des défauts du capteur.</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation>point d&apos;annulation automatique avant la peinture sélective</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Crée un point d&apos;annulation avant la peinture sélective.</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Préparation de l&apos;image</translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation>Afficher la préparation de l&apos;image à l&apos;importation</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>Ouvre la fenêtre de préparation de l&apos;image au chargement des images.</translation>
    </message>
    <message>
        <source>Bildspeicherung</source>
        <translation>Enregistrement des images</translation>
    </message>
    <message>
        <source>Beim Speichern CropWindow anzeigen</source>
        <translation>Afficher le recadrage lors de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Tooltip AutoSaveImageCropWindowCheckBox CheckBox</source>
        <translation>Ouvre la fenêtre de recadrage avant l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Einstellungen auf Standardwerte zurücksetzen</source>
        <translation>Rétablir les paramètres par défaut</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>English US</source>
        <translation>Anglais (É.-U.)</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russe</translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation>Qualité du calcul</translation>
    </message>
    <message>
        <source>minimal</source>
        <translation>minimale</translation>
    </message>
    <message>
        <source>maximal</source>
        <translation>maximale</translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation>Une qualité plus élevée calcule plus précisément et plus lentement.</translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation>Superquadrique</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>petit</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>grand</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>La forme du voisinage du filtre, de rond à carré.</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>faible</translation>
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
        <translation>extrême</translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation>ultime</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>Densité d&apos;échantillonnage de l&apos;image pendant le calcul.</translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation>Options HDR</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinéaire</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinéaire</translation>
    </message>
    <message>
        <source>Quadlinear</source>
        <translation>Quadrilinéaire</translation>
    </message>
    <message>
        <source>m_pBlurModeComboBox</source>
        <translation>Manière dont les valeurs intermédiaires sont calculées lors du lissage.</translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation>Courbe d&apos;exposition</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>sombre</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>clair</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Décale l&apos;exposition de l&apos;image HDR vers le sombre ou le clair.</translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation>Options de mappage tonal</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Itérations</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>Nombre de répétitions du mappage tonal.</translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation>Conversion de luminance</translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation>Poids des canaux de couleur lors de la conversion en luminosité.</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Part du canal rouge dans la luminosité.</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Part du canal vert dans la luminosité.</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Part du canal bleu dans la luminosité.</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Applique les paramètres et ferme la fenêtre.</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Ferme la fenêtre sans appliquer les modifications.</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Applique les paramètres ; la fenêtre reste ouverte.</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>Aperçu du voisinage du filtre avec cette qualité.</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>Aperçu de la courbe d&apos;exposition.</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>Image d&apos;exemple en couleur.</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>L&apos;image d&apos;exemple convertie en luminosité.</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Visionneuse de panoramas</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Rétablit la vue de départ.</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Inverse le sens vertical du glissement de la souris.</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Inverse le sens horizontal du glissement de la souris.</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Visite</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Fait parcourir le panorama automatiquement par la vue.</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Ferme la visionneuse panoramique.</translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>eSplGradation custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>Surexposée</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>Sous-exposée</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>Étendre</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>Compresser fortement</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>Étendre fortement</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>Lumière vive</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>Ombres profondes</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Artistique</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>Inversée</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>Uniforme</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>Hautes lumières</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>Tons moyens</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>Extrêmes</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>Uniformément faible</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>Exclure les extrêmes</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>Protéger les hautes lumières</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>Protéger les ombres</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>Protéger les hautes lumières et les ombres</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>Centré</translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Choisit la position d&apos;un clic dans l&apos;image.</translation>
    </message>
    <message>
        <source>tooltip SplineToClipboard</source>
        <translation>Copie la courbe dans le presse-papiers.</translation>
    </message>
    <message>
        <source>tooltip SplineFromClipboard</source>
        <translation>Colle une courbe depuis le presse-papiers.</translation>
    </message>
    <message>
        <source>tooltip SaveSpline</source>
        <translation>Enregistre la courbe dans un fichier.</translation>
    </message>
    <message>
        <source>tooltip LoadSpline</source>
        <translation>Charge une courbe depuis un fichier.</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>m_pFilterAllAct</source>
        <translation>Tous les filtres</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Amélioration</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Géométrie</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>Artistique</translation>
    </message>
    <message>
        <source>m_pFilterMaskAct</source>
        <translation>Masques</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>Aucun filtre</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>HDRPostProcessingDockWidget ostrel VERSION_NORMAL</source>
        <translation>Mappage tonal et post-traitement</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation>Coller les géométries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation>Faut-il coller toutes les géométries du presse-papiers ?</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Supprimer toutes les géométries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation>Faut-il supprimer toutes les géométries de cet effet ?</translation>
    </message>
    <message>
        <source>Finalisieren Ostrel</source>
        <translation>Finaliser</translation>
    </message>
    <message>
        <source>Experte Ostrel</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Affiche tous les filtres et leurs réglages pour une édition libre.</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Mappage tonal</translation>
    </message>
    <message>
        <source>tooltip Tonemapping groupBox</source>
        <translation>Les méthodes qui transforment l&apos;image HDR en une image affichable.</translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation>Filtres de post-traitement</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Filtres de couleur, de netteté, de géométrie et d&apos;effets ; un double-clic les ajoute.</translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation>filtres choisis</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>Les filtres de l&apos;image dans l&apos;ordre où ils sont appliqués.</translation>
    </message>
    <message>
        <source>alle gewählten Filter aktivieren</source>
        <translation>activer tous les filtres choisis</translation>
    </message>
    <message>
        <source>alle bis zum selektierten Filter einschalten</source>
        <translation>activer tous les filtres jusqu&apos;au filtre sélectionné</translation>
    </message>
    <message>
        <source>nur selektierten Filter einschalten</source>
        <translation>activer uniquement le filtre sélectionné</translation>
    </message>
    <message>
        <source>alle gewählten Filter deaktivieren</source>
        <translation>désactiver tous les filtres choisis</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>Mode panorama à 360 degrés</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Traite l&apos;image comme un panorama complet dont les bords se rejoignent.</translation>
    </message>
    <message>
        <source>Tooltip Radiusanzeige ein/aus</source>
        <translation>Affiche le rayon d&apos;action du filtre dans l&apos;image.</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>Tooltip RadarWindow Button</source>
        <translation>Ouvre la fenêtre de comparaison avec la zone de la loupe.</translation>
    </message>
    <message>
        <source>RadarWindow Button</source>
        <translation>Fenêtre de comparaison</translation>
    </message>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>Une zone agrandie de l&apos;image finale.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info RAW Message Text</source>
        <translation>Les réglages RAW modifient les images sources ; les réglages de post-traitement sont conservés.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info SelectivePainter Message Text</source>
        <translation>Avec le pinceau sélectif, vous peignez les zones où le post-traitement agit plus ou moins fortement.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info StencilPainter Message Text</source>
        <translation>Avec le tampon, vous copiez des zones de l&apos;image pour supprimer les taches du capteur et les défauts.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info Message Box Title</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vergleichsansicht</source>
        <translation>Vue de comparaison</translation>
    </message>
    <message>
        <source>Layer Effekt: </source>
        <translation>Effet de calque : </translation>
    </message>
    <message>
        <source>Blendmode Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blendmode Aufhellen</source>
        <translation>Éclaircir</translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation>Assombrir</translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Blendmode Addieren</source>
        <translation>Addition</translation>
    </message>
    <message>
        <source>Blendmode begrenzt Addieren</source>
        <translation>Addition limitée</translation>
    </message>
    <message>
        <source>Blendmode Differenz Addieren</source>
        <translation>Addition de la différence</translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation>Produit</translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation>Double intensité</translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation>Cubique</translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation>Euclidienne</translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation>Incrustation</translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation>Différence</translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation>Négation</translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation>Addition inverse</translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation>Superposition</translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation>Lumière tamisée</translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation>Lumière crue</translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation>Lumière linéaire</translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation>Lumière vive</translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation>Lumière ponctuelle</translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation>Densité couleur -</translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation>Densité couleur +</translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation>Densité linéaire -</translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation>Densité linéaire +</translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation>Réflexion</translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation>Lueur</translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation>Étendre la couleur</translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation>Compresser la couleur</translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation>Mélange maximal</translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation>Division quadratique</translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation>Phénix</translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Blendmode tiefe Schatten</source>
        <translation>Ombres profondes</translation>
    </message>
    <message>
        <source>Blendmode Schatten dominieren</source>
        <translation>Ombres dominantes</translation>
    </message>
    <message>
        <source>Blendmode Mitteltöne dominieren</source>
        <translation>Tons moyens dominants</translation>
    </message>
    <message>
        <source>Blendmode Lichter dominieren</source>
        <translation>Hautes lumières dominantes</translation>
    </message>
    <message>
        <source>Blendmode helle Lichter</source>
        <translation>Hautes lumières vives</translation>
    </message>
    <message>
        <source>Blendmode Graustufen dominieren</source>
        <translation>Niveaux de gris dominants</translation>
    </message>
    <message>
        <source>Blendmode Farben dominieren</source>
        <translation>Couleurs dominantes</translation>
    </message>
    <message>
        <source>Blendmode Rotkanal</source>
        <translation>Canal rouge</translation>
    </message>
    <message>
        <source>Blendmode Grünkanal</source>
        <translation>Canal vert</translation>
    </message>
    <message>
        <source>Blendmode Blaukanal</source>
        <translation>Canal bleu</translation>
    </message>
    <message>
        <source>Blendmode kein Rotkanal</source>
        <translation>Sans canal rouge</translation>
    </message>
    <message>
        <source>Blendmode kein Grünkanal</source>
        <translation>Sans canal vert</translation>
    </message>
    <message>
        <source>Blendmode kein Blaukanal</source>
        <translation>Sans canal bleu</translation>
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
        <translation>Opacité</translation>
    </message>
    <message>
        <source>tooltip ColorTones Deckkraft Slider</source>
        <translation>Intensité du virage de couleur.</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>tooltip ColorTones Saturation Slider</source>
        <translation>La saturation de la couleur de virage.</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>tooltip ColorTones Angle Slider</source>
        <translation>La teinte du virage.</translation>
    </message>
    <message>
        <source>Farbtonungen</source>
        <translation>Virages de couleur</translation>
    </message>
    <message>
        <source>tooltip Farbtonungen Groupbox</source>
        <translation>Virages de couleur prêts à l&apos;emploi pour l&apos;image finale.</translation>
    </message>
    <message>
        <source>Tooltip ColorTones Reset</source>
        <translation>Supprime le virage de couleur.</translation>
    </message>
    <message>
        <source>Grauwandlung</source>
        <translation>Conversion en niveaux de gris</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter Reset</source>
        <translation>Supprime le filtre de couleur.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter weiss</source>
        <translation>Niveaux de gris sans filtre de couleur.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter rot</source>
        <translation>Niveaux de gris comme avec un filtre rouge.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter orange</source>
        <translation>Niveaux de gris comme avec un filtre orange.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter gelb</source>
        <translation>Niveaux de gris comme avec un filtre jaune.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter grun</source>
        <translation>Niveaux de gris comme avec un filtre vert.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter cyan</source>
        <translation>Niveaux de gris comme avec un filtre cyan.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter blau</source>
        <translation>Niveaux de gris comme avec un filtre bleu.</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter violett</source>
        <translation>Niveaux de gris comme avec un filtre violet.</translation>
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
        <translation>La teinte du filtre de couleur.</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>tooltip Greyscale Intensity Slider</source>
        <translation>Intensité du filtre de couleur.</translation>
    </message>
    <message>
        <source>Lichtwirkung</source>
        <translation>Ambiance lumineuse</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung im Tonemapping</source>
        <translation>L&apos;ambiance lumineuse utilisée par le mappage tonal.</translation>
    </message>
    <message>
        <source>Tageslicht</source>
        <translation>Lumière du jour</translation>
    </message>
    <message>
        <source>Dämmerung</source>
        <translation>Crépuscule</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Nuit</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Tageslicht</source>
        <translation>Une ambiance claire et nette comme à la lumière du jour.</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Dämmerung</source>
        <translation>Une ambiance douce comme au crépuscule.</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Nacht</source>
        <translation>Une ambiance sombre comme la nuit.</translation>
    </message>
    <message>
        <source>Detailschutz</source>
        <translation>Protection des détails</translation>
    </message>
    <message>
        <source>tooltip TM Detailschutz Slider</source>
        <translation>Degré de conservation des détails fins lors du mappage tonal.</translation>
    </message>
    <message>
        <source>Tooltip LayerMode Browser Button</source>
        <translation>Affiche tous les modes de fusion au choix.</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>Intensité de la fusion du filtre avec l&apos;image en dessous.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Limite le filtre aux zones dessinées.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Copie les zones de ce filtre.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Colle les zones copiées.</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Supprime toutes les zones de ce filtre.</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Choisit la texture de ce réglage.</translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation>aucun paramètre disponible</translation>
    </message>
    <message>
        <source>Titel Echtzeit-Wiedergabe</source>
        <translation>Lecture en temps réel</translation>
    </message>
    <message>
        <source>Message Echtzeit-Wiedergabe nur im Preview Mode</source>
        <translation>La lecture en temps réel n&apos;est possible qu&apos;en mode aperçu. Faut-il activer le mode aperçu ?</translation>
    </message>
    <message>
        <source>Operator entfernen</source>
        <translation>Retirer le filtre</translation>
    </message>
    <message>
        <source>Soll der Operator &quot;%1&quot; aus der Liste entfernt werden?</source>
        <translation>Faut-il retirer le filtre « %1 » de la liste ?</translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation>Retirer tous les filtres</translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation>Faut-il retirer tous les filtres de la liste ?</translation>
    </message>
    <message>
        <source>Struktur-Assistent</source>
        <translation>Assistant de structure</translation>
    </message>
    <message>
        <source>tooltip Struktur-Assistent</source>
        <translation>Renforce les structures selon le sujet.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ keiner</source>
        <translation>Aucun renforcement de structure.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Landschaft</source>
        <translation>Structures pour les paysages.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Altstadt</source>
        <translation>Structures pour les vieilles villes et la maçonnerie.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Strand</source>
        <translation>Structures pour la plage et la mer.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Blumen</source>
        <translation>Structures pour les fleurs et les plantes.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wald</source>
        <translation>Structures pour la forêt et le feuillage.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wüste</source>
        <translation>Structures pour le désert et le sable.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schneeberge</source>
        <translation>Structures pour les montagnes enneigées.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schärfe</source>
        <translation>Accentue la netteté.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Helligkeit</source>
        <translation>Accentue les différences de luminosité.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Farbe</source>
        <translation>Accentue les couleurs.</translation>
    </message>
    <message>
        <source>tooltip Struktur anzeigen</source>
        <translation>Montre où agit le renforcement de structure.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Zero</source>
        <translation>Met le renforcement de structure à zéro.</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Full</source>
        <translation>Met le renforcement de structure au maximum.</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0 %</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>tooltip Struktur Slider</source>
        <translation>Intensité du renforcement des structures.</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>tooltip Struktur Glättung Slider</source>
        <translation>Douceur de l&apos;atténuation des structures renforcées.</translation>
    </message>
    <message>
        <source>nicht verfügbar</source>
        <translation>non disponible</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>actif</translation>
    </message>
    <message>
        <source>Tooltip Colortones 1</source>
        <translation>Virage sépia brun chaud.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 2</source>
        <translation>Virage bleu soutenu.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 3</source>
        <translation>Virage vert.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 4</source>
        <translation>Virage cyan.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 5</source>
        <translation>Virage émeraude.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 6</source>
        <translation>Virage violet.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 7</source>
        <translation>Virage doré.</translation>
    </message>
    <message>
        <source>Tooltip Colortones 8</source>
        <translation>Virage rouge.</translation>
    </message>
    <message>
        <source>ImageInfo Kameramodell</source>
        <translation>Modèle d&apos;appareil</translation>
    </message>
    <message>
        <source>ImageInfo Brennweite</source>
        <translation>Focale</translation>
    </message>
    <message>
        <source>ImageInfo Blende</source>
        <translation>Ouverture</translation>
    </message>
    <message>
        <source>ImageInfo Belichtungszeit</source>
        <translation>Temps de pose</translation>
    </message>
    <message>
        <source>ImageInfo Iso-Wert</source>
        <translation>Valeur ISO</translation>
    </message>
    <message>
        <source>ImageInfo Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>ImageInfo Uhrzeit</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>ImageInfo Maße</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>ImageInfo Ausgabegröße</source>
        <translation>Taille d&apos;impression</translation>
    </message>
    <message>
        <source>ImageInfo Dpi</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Abkürzung Januar</source>
        <translation>janv.</translation>
    </message>
    <message>
        <source>Abkürzung Februar</source>
        <translation>févr.</translation>
    </message>
    <message>
        <source>Abkürzung Maerz</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>Abkürzung April</source>
        <translation>avr.</translation>
    </message>
    <message>
        <source>Abkürzung Mai</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>Abkürzung Juni</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>Abkürzung Juli</source>
        <translation>juil.</translation>
    </message>
    <message>
        <source>Abkürzung August</source>
        <translation>août</translation>
    </message>
    <message>
        <source>Abkürzung September</source>
        <translation>sept.</translation>
    </message>
    <message>
        <source>Abkürzung Oktober</source>
        <translation>oct.</translation>
    </message>
    <message>
        <source>Abkürzung November</source>
        <translation>nov.</translation>
    </message>
    <message>
        <source>Abkürzung Dezember</source>
        <translation>déc.</translation>
    </message>
    <message>
        <source>ImageInfo Header</source>
        <translation>Informations sur l&apos;image</translation>
    </message>
    <message>
        <source>Tooltip ImageInfo Area</source>
        <translation>Appareil, données de prise de vue et taille de l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Abkürzung Pixel</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Abkürzung MegaPixel</source>
        <translation>Mpx</translation>
    </message>
    <message>
        <source>Abkürzung Dpi</source>
        <translation>ppp</translation>
    </message>
    <message>
        <source>Abkürzung cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Abkürzung inch</source>
        <translation>po</translation>
    </message>
    <message>
        <source>ImageInfo no Data</source>
        <translation>Aucune donnée d&apos;image</translation>
    </message>
    <message>
        <source>optimale Entrauschung</source>
        <translation>réduction du bruit optimale</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Optimal</source>
        <translation>Réduit le bruit de l&apos;image automatiquement.</translation>
    </message>
    <message>
        <source>schwächer</source>
        <translation>plus faible</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>plus fort</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Slider</source>
        <translation>Écart par rapport à la réduction du bruit optimale.</translation>
    </message>
    <message>
        <source>optimaler Tonwert</source>
        <translation>tonalité optimale</translation>
    </message>
    <message>
        <source>tooltip Gamma Optimal</source>
        <translation>Règle la tonalité automatiquement.</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>sombre</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>clair</translation>
    </message>
    <message>
        <source>tooltip Gamma Slider</source>
        <translation>Écart par rapport à la tonalité optimale.</translation>
    </message>
    <message>
        <source>optimale Klarheit</source>
        <translation>clarté optimale</translation>
    </message>
    <message>
        <source>tooltip Klarheit Optimal</source>
        <translation>Règle la clarté automatiquement.</translation>
    </message>
    <message>
        <source>tooltip Klarheit Slider</source>
        <translation>Écart par rapport à la clarté optimale.</translation>
    </message>
    <message>
        <source>optimale Dynamik</source>
        <translation>vibrance optimale</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Optimal</source>
        <translation>Règle la vibrance des couleurs automatiquement.</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevée</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Slider</source>
        <translation>Écart par rapport à la vibrance optimale.</translation>
    </message>
    <message>
        <source>optimale Schärfe</source>
        <translation>netteté optimale</translation>
    </message>
    <message>
        <source>tooltip Schärfen Optimal</source>
        <translation>Accentue la netteté automatiquement.</translation>
    </message>
    <message>
        <source>tooltip Schärfen Slider</source>
        <translation>Écart par rapport à la netteté optimale.</translation>
    </message>
    <message>
        <source>Optimierungstyp: natürlich</source>
        <translation>Type d&apos;optimisation : naturel</translation>
    </message>
    <message>
        <source>Optimierungstyp: brillant</source>
        <translation>Type d&apos;optimisation : brillant</translation>
    </message>
    <message>
        <source>Optimierungstyp: fein</source>
        <translation>Type d&apos;optimisation : fin</translation>
    </message>
    <message>
        <source>Optimierungstyp: weich</source>
        <translation>Type d&apos;optimisation : doux</translation>
    </message>
    <message>
        <source>Optimierungstyp: intensiv</source>
        <translation>Type d&apos;optimisation : intense</translation>
    </message>
    <message>
        <source>Optimierungstyp: gedeckte Farben</source>
        <translation>Type d&apos;optimisation : couleurs sourdes</translation>
    </message>
    <message>
        <source>Optimierungstyp: High Key</source>
        <translation>Type d&apos;optimisation : high key</translation>
    </message>
    <message>
        <source>Optimierungstyp: Low Key</source>
        <translation>Type d&apos;optimisation : low key</translation>
    </message>
    <message>
        <source>Optimierungs-Assistent</source>
        <translation>Assistant d&apos;optimisation</translation>
    </message>
    <message>
        <source>tooltip Optimierungs-Assistent</source>
        <translation>Corrections automatiques de l&apos;image.</translation>
    </message>
    <message>
        <source>Tooltip OptimizerVarianten Browser Button</source>
        <translation>Affiche tous les types d&apos;optimisation au choix.</translation>
    </message>
    <message>
        <source>Tooltip OptimizeType Combobox</source>
        <translation>Le type d&apos;optimisation.</translation>
    </message>
    <message>
        <source>Tooltip Optimizer Reset</source>
        <translation>Supprime toutes les tendances.</translation>
    </message>
    <message>
        <source>Alle aktivieren</source>
        <translation>Tout activer</translation>
    </message>
    <message>
        <source>tooltip Optimize Alle aktivieren</source>
        <translation>Active toutes les corrections.</translation>
    </message>
    <message>
        <source>Alle abschalten</source>
        <translation>Tout désactiver</translation>
    </message>
    <message>
        <source>tooltip Optimize Alles abschalten</source>
        <translation>Désactive toutes les corrections.</translation>
    </message>
    <message>
        <source>tooltip OptimizerOpacity Slider</source>
        <translation>Opacité des corrections.</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Exporter -&gt; Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Terminer et transmettre le résultat à Lightroom.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Exporter -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Terminer et transmettre le résultat à Photoshop.</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Exporter -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Terminer et transmettre le résultat à Photoshop Elements.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Ferme le programme sans rien transmettre.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Title</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Box Tooltip</source>
        <translation>Développement RAW, retouches locales et fenêtre de correction.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen</source>
        <translation>Développement RAW</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen Tooltip</source>
        <translation>Ouvre le développement RAW.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen</source>
        <translation>Retouches locales</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen Tooltip</source>
        <translation>Ouvre la fenêtre des retouches locales.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen</source>
        <translation>Fenêtre de correction</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen Tooltip</source>
        <translation>Ouvre la fenêtre de correction des rayures et taches du capteur.</translation>
    </message>
    <message>
        <source>Kratzer/Sensorverunreinigungen</source>
        <translation>Rayures/poussières du capteur</translation>
    </message>
    <message>
        <source>tooltip Kratzer &amp; Sensorfehler</source>
        <translation>Supprime les rayures et les taches du capteur.</translation>
    </message>
    <message>
        <source>Korrekturfenster Öffnen</source>
        <translation>Ouvrir la fenêtre de correction</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Ouvre la fenêtre de correction.</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Active ou désactive les corrections.</translation>
    </message>
    <message>
        <source>lokale Anpassungen</source>
        <translation>retouches locales</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter</source>
        <translation>Modifie des zones de l&apos;image.</translation>
    </message>
    <message>
        <source>Lokale Anpassungen öffnen</source>
        <translation>Ouvrir les retouches locales</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter Öffnen</source>
        <translation>Ouvre la fenêtre des retouches locales.</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter an/aus</source>
        <translation>Active ou désactive les retouches locales.</translation>
    </message>
    <message>
        <source>Web-Animationen</source>
        <translation>Animations web</translation>
    </message>
    <message>
        <source>tooltip Web-Animationen</source>
        <translation>Enregistre le résultat en animation pour le web.</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Title</source>
        <translation>Titre de l&apos;animation.</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Auteur :</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Autor</source>
        <translation>Auteur de l&apos;animation.</translation>
    </message>
    <message>
        <source>Jpg-Qualität</source>
        <translation>Qualité JPG</translation>
    </message>
    <message>
        <source>tooltip Jpg-Qualität</source>
        <translation>Qualité des images JPG de l&apos;animation.</translation>
    </message>
    <message>
        <source>Web-Animation speichern</source>
        <translation>Enregistrer l&apos;animation web</translation>
    </message>
    <message>
        <source>tooltip Web-Animation speichern</source>
        <translation>Enregistre l&apos;animation web.</translation>
    </message>
    <message>
        <source>Quality Entrauschen</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>Quality Denoise Slider Tooltip</source>
        <translation>À droite réduit le bruit, à gauche accentue.</translation>
    </message>
    <message>
        <source>Quality Info Denoise Message Text</source>
        <translation>Le bruit dans les zones unies, comparé à sa valeur cible.</translation>
    </message>
    <message>
        <source>Quality Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Quality Brightness Slider Tooltip</source>
        <translation>Éclaircit ou assombrit l&apos;image.</translation>
    </message>
    <message>
        <source>Quality Info Brightness Message Text</source>
        <translation>La luminosité moyenne, comparée à sa valeur cible.</translation>
    </message>
    <message>
        <source>Quality Brillanz</source>
        <translation>Brillance</translation>
    </message>
    <message>
        <source>Quality Brillanz Slider Tooltip</source>
        <translation>Étend ou resserre les tons.</translation>
    </message>
    <message>
        <source>Quality Info Brillance Message Text</source>
        <translation>L&apos;étendue des tons, comparée à sa valeur cible.</translation>
    </message>
    <message>
        <source>Quality Farbe</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Quality Farbe Slider Tooltip</source>
        <translation>Renforce ou atténue les couleurs.</translation>
    </message>
    <message>
        <source>Quality Info Color Message Text</source>
        <translation>La saturation, comparée à sa valeur cible.</translation>
    </message>
    <message>
        <source>Quality Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Quality Details Slider Tooltip</source>
        <translation>Fait ressortir ou lisse les détails fins.</translation>
    </message>
    <message>
        <source>Quality Info Details Message Text</source>
        <translation>Les détails fins, comparés à leur valeur cible.</translation>
    </message>
    <message>
        <source>Quality Sharpen</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Quality Sharpen Slider Tooltip</source>
        <translation>Accentue ou adoucit l&apos;image.</translation>
    </message>
    <message>
        <source>Quality Info Sharpen Message Text</source>
        <translation>La netteté des zones détaillées, comparée à sa valeur cible.</translation>
    </message>
    <message>
        <source>QualityInfo Denoise Text</source>
        <translation>Bruit</translation>
    </message>
    <message>
        <source>QualityInfo Brightness Text</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>QualityInfo Brillance Text</source>
        <translation>Brillance</translation>
    </message>
    <message>
        <source>QualityInfo Color Text</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>QualityInfo Details Text</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>QualityInfo Sharpen Text</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>QualityInfo Header</source>
        <translation>Qualité de l&apos;image</translation>
    </message>
    <message>
        <source>QualityInfo GlobalQuality</source>
        <translation>Qualité globale du résultat.</translation>
    </message>
    <message>
        <source>QualityInfo Processed Text</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>QualityInfo Original Text</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Quality Header</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Quality Header Tooltip</source>
        <translation>Six curseurs de qualité ; les flèches indiquent la direction de la cible.</translation>
    </message>
    <message>
        <source>Quality Auto Button</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Quality Auto Button Tooltip</source>
        <translation>Règle les curseurs de qualité automatiquement.</translation>
    </message>
    <message>
        <source>Quality Reset Button</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Quality Reset Button Tooltip</source>
        <translation>Réinitialise tous les curseurs de qualité.</translation>
    </message>
    <message>
        <source>tooltip QualitySlider LR Button</source>
        <translation>Direction dans laquelle le curseur rapproche l&apos;image de sa cible.</translation>
    </message>
    <message>
        <source>Quality Auto Button Off</source>
        <translation>Automatique terminé</translation>
    </message>
    <message>
        <source>Quality Info Processed Message Text</source>
        <translation>La qualité globale de l&apos;image traitée.</translation>
    </message>
    <message>
        <source>Quality Info Original Message Text</source>
        <translation>La qualité globale de l&apos;image d&apos;origine.</translation>
    </message>
    <message>
        <source>Quality Info Message Box Title</source>
        <translation>Qualité de l&apos;image</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>organisch</source>
        <translation>organique</translation>
    </message>
    <message>
        <source>blauer Himmel</source>
        <translation>ciel bleu</translation>
    </message>
    <message>
        <source>Wolken/Nebel</source>
        <translation>nuages/brouillard</translation>
    </message>
    <message>
        <source>andere</source>
        <translation>autre</translation>
    </message>
    <message>
        <source>Himmel</source>
        <translation>ciel</translation>
    </message>
    <message>
        <source>Holz/Steine</source>
        <translation>bois/pierre</translation>
    </message>
    <message>
        <source>Beton/Wolken</source>
        <translation>béton/nuages</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>sable</translation>
    </message>
    <message>
        <source>Wasser/Himmel</source>
        <translation>eau/ciel</translation>
    </message>
    <message>
        <source>Wolken/Gischt</source>
        <translation>nuages/embruns</translation>
    </message>
    <message>
        <source>Blüten</source>
        <translation>fleurs</translation>
    </message>
    <message>
        <source>grünes Laub</source>
        <translation>feuillage vert</translation>
    </message>
    <message>
        <source>Herbstlaub</source>
        <translation>feuilles d&apos;automne</translation>
    </message>
    <message>
        <source>Himmel/Wolken</source>
        <translation>ciel/nuages</translation>
    </message>
    <message>
        <source>Sand/Steine</source>
        <translation>sable/pierre</translation>
    </message>
    <message>
        <source>Schnee/Wolken</source>
        <translation>neige/nuages</translation>
    </message>
    <message>
        <source>hohe Schärfe</source>
        <translation>netteté élevée</translation>
    </message>
    <message>
        <source>mittlere Schärfe</source>
        <translation>netteté moyenne</translation>
    </message>
    <message>
        <source>geringe Schärfe</source>
        <translation>netteté faible</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>hautes lumières</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>tons moyens</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>ombres</translation>
    </message>
    <message>
        <source>kräftige Farbe</source>
        <translation>couleur intense</translation>
    </message>
    <message>
        <source>normale Farbe</source>
        <translation>couleur normale</translation>
    </message>
    <message>
        <source>gringe Farbe</source>
        <translation>couleur faible</translation>
    </message>
    <message>
        <source>Optimierungen einschalten?</source>
        <translation>Activer les optimisations ?</translation>
    </message>
    <message>
        <source>Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen aktivieren?</source>
        <translation>Pour bien comparer les préréglages de l&apos;assistant d&apos;optimisation, les optimisations des tons et de la clarté doivent être actives. Voulez-vous activer ces optimisations ?</translation>
    </message>
    <message>
        <source>Filmtyp</source>
        <translation>Type de film</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp ResetButton</source>
        <translation>Réinitialiser le type de film : aucun type de film.</translation>
    </message>
    <message>
        <source>Tooltip FilmType Browser Button</source>
        <translation>Comparer tous les types de film côte à côte sur l&apos;image actuelle et en choisir un.</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp</source>
        <translation>Type de film : un rendu qui imite un film photographique.</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PreButton</source>
        <translation>Appliquer le type de film avant les effets.</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PostButton</source>
        <translation>Appliquer le type de film après les effets.</translation>
    </message>
    <message>
        <source>tooltip Filmtype Intensity Slider</source>
        <translation>Intensité de l&apos;effet du type de film.</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>tooltip Filmtype Graining Slider</source>
        <translation>Intensité du grain du film.</translation>
    </message>
    <message>
        <source>Alle Trends löschen?</source>
        <translation>Supprimer toutes les tendances ?</translation>
    </message>
    <message>
        <source>Sollen alle Trends gelöscht werden?</source>
        <translation>Faut-il supprimer toutes les tendances ?</translation>
    </message>
    <message>
        <source>Arbeitsgröße %1 x %2</source>
        <translation>taille de travail %1 x %2</translation>
    </message>
</context>
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>Voreinstellungen kombinieren</source>
        <translation>Combiner des préréglages</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>Premier préréglage : ses opérateurs s&apos;appliquent en premier</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>Second préréglage : ses opérateurs suivent</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>Résultat de la combinaison</translation>
    </message>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>Préréglage A</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Préréglage B</translation>
    </message>
    <message>
        <source>Addieren</source>
        <translation>Additionner</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Combiner</translation>
    </message>
    <message>
        <source>Kombinieren ausführen</source>
        <translation>Enregistrer la combinaison</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Kombinieren abbrechen</source>
        <translation>Annuler la combinaison</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Saisissez un nom :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>&lt;h3&gt;Combiner des préréglages&lt;/h3&gt;&lt;p&gt;Choisissez deux préréglages. Le nouveau préréglage applique d&apos;abord les opérateurs de A, puis ceux de B.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Enregistrer les réglages</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation>Réinitialiser le préréglage</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich zurückgesetzt werden?</source>
        <translation>Voulez-vous vraiment réinitialiser le préréglage « %1 » ?</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Copier le préréglage</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Saisissez un nom :</translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation>Copie</translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation>Renommer le préréglage</translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation>Saisissez un nouveau nom :</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Supprimer le préréglage</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment supprimer le préréglage « %1 » ?</translation>
    </message>
    <message>
        <source>Nach vorne</source>
        <translation>Vers l&apos;avant</translation>
    </message>
    <message>
        <source>Nach hinten</source>
        <translation>Vers l&apos;arrière</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Alle</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Natürlich</source>
        <translation>Naturel</translation>
    </message>
    <message>
        <source>Surreal</source>
        <translation>Surréaliste</translation>
    </message>
    <message>
        <source>Landschaft</source>
        <translation>Paysage</translation>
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
        <translation>Artistique</translation>
    </message>
    <message>
        <source>Preset Title Ostrel</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Erreur critique</translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation>Aucun préréglage de post-traitement trouvé ! Veuillez réinstaller...</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget ostrel</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>tooltip PresetBrowser erstellen</source>
        <translation>Affiche les préréglages sous forme d&apos;aperçus de l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Browser öffnen</source>
        <translation>Ouvrir le navigateur</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox FAMILY_OSTREL</source>
        <translation>Un clic sur un aperçu applique le préréglage.</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gespeichert werden: %1</source>
        <translation>Le préréglage n&apos;a pas pu être enregistré : %1</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gelöscht werden: %1</source>
        <translation>Le préréglage n&apos;a pas pu être supprimé : %1</translation>
    </message>
    <message>
        <source>Galerie</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>HTML-Galerie aller sichtbaren Presets erstellen</source>
        <translation>Créer une galerie HTML de tous les préréglages visibles</translation>
    </message>
    <message>
        <source>Kombi</source>
        <translation>Combiner</translation>
    </message>
    <message>
        <source>Zwei Presets kombinieren</source>
        <translation>Combiner deux préréglages</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Presets importieren</source>
        <translation>Importer des préréglages</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Preset exportieren</source>
        <translation>Exporter le préréglage</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Leere Auswahl</source>
        <translation>Sélection vide</translation>
    </message>
    <message>
        <source>Aktuell sind keine Voreinstellungen ausgewählt</source>
        <translation>Aucun préréglage n&apos;est sélectionné pour le moment</translation>
    </message>
    <message>
        <source>Viele Bilder zur Berechnung</source>
        <translation>Beaucoup d&apos;images à calculer</translation>
    </message>
    <message>
        <source>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</source>
        <translation>Un très grand nombre de préréglages sont actifs pour le navigateur. Voulez-vous vraiment les calculer tous ?</translation>
    </message>
    <message>
        <source>Vorschaumodus?</source>
        <translation>Mode aperçu ?</translation>
    </message>
    <message>
        <source>Soll die Gallerie in der Vorschaugröße erzeugt werden?</source>
        <translation>Créer la galerie à la taille de l&apos;aperçu ?</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Image originale</translation>
    </message>
    <message>
        <source>Berechnung abbrechen?</source>
        <translation>Arrêter le calcul ?</translation>
    </message>
    <message>
        <source>Soll die Berechnung der Galerie wirklich abgebrochen werden?</source>
        <translation>Voulez-vous vraiment arrêter la création de la galerie ?</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Kamera</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>created with</source>
        <translation>créé avec</translation>
    </message>
    <message>
        <source>Die Galerie konnte nicht geschrieben werden: %1</source>
        <translation>Impossible d&apos;écrire la galerie : %1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Importierte Presets:</source>
        <translation>Préréglages importés :</translation>
    </message>
    <message>
        <source>Bereits vorhandene Presets:</source>
        <translation>Préréglages déjà présents :</translation>
    </message>
    <message>
        <source>Inkompatible Presets:</source>
        <translation>Préréglages incompatibles :</translation>
    </message>
    <message>
        <source>Fehlerhafte Presets:</source>
        <translation>Préréglages défectueux :</translation>
    </message>
    <message>
        <source>Zu Addons gehörende Presets:</source>
        <translation>Préréglages appartenant à des modules :</translation>
    </message>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Importation de préréglages</translation>
    </message>
    <message>
        <source>MyPreset</source>
        <translation>MonPréréglage</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; gibt es bereits. Soll sie ersetzt werden?</source>
        <translation>Le fichier « %1 » existe déjà. Voulez-vous le remplacer ?</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Fortfahren</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Type d&apos;image paysage</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Type d&apos;image architecture</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Type d&apos;image photo de nuit</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Type d&apos;image portrait</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>Type d&apos;image anciennes voûtes</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Type d&apos;image intérieurs</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Type d&apos;image botanique</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Type d&apos;image plans d&apos;eau</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Type d&apos;image macro</translation>
    </message>
    <message>
        <source>RAW-Entwicklung ostrel</source>
        <translation>Développement RAW</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Type d&apos;image</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>Choisissez le type de sujet.</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Mise à l&apos;échelle</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>Les images sont mises à l&apos;échelle à l&apos;import.</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Surface des images en pour cent.</translation>
    </message>
    <message>
        <source>1st order BSpline</source>
        <translation>B-spline du premier ordre</translation>
    </message>
    <message>
        <source>bilinear</source>
        <translation>bilinéaire</translation>
    </message>
    <message>
        <source>cubic bspline</source>
        <translation>B-spline cubique</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>cubique</translation>
    </message>
    <message>
        <source>O-Spline</source>
        <translation>O-spline</translation>
    </message>
    <message>
        <source>sinc filter</source>
        <translation>filtre sinc</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>Méthode de mise à l&apos;échelle.</translation>
    </message>
    <message>
        <source>Farbraum</source>
        <translation>Espace colorimétrique</translation>
    </message>
    <message>
        <source>RAW Farbraum Groupbox</source>
        <translation>Les images sont converties de cet espace colorimétrique vers sRGB.</translation>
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
        <translation>Espace colorimétrique des images importées.</translation>
    </message>
    <message>
        <source>RAW-Optionen</source>
        <translation>Options RAW</translation>
    </message>
    <message>
        <source>RAW Optionen Groupbox</source>
        <translation>Options des fichiers RAW.</translation>
    </message>
    <message>
        <source>automatische Optimieren</source>
        <translation>optimiser automatiquement</translation>
    </message>
    <message>
        <source>tooltip RAW auto-Optimize </source>
        <translation>Optimiser automatiquement les images RAW.</translation>
    </message>
    <message>
        <source>automatische Drehung</source>
        <translation>rotation automatique</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>Faire pivoter les images selon leur orientation EXIF.</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>Le bruit des images est réduit à l&apos;import.</translation>
    </message>
    <message>
        <source>Qualität normal</source>
        <translation>qualité normale</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Réduction du bruit en qualité normale.</translation>
    </message>
    <message>
        <source>Qualität hoch</source>
        <translation>haute qualité</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Réduction du bruit en haute qualité.</translation>
    </message>
    <message>
        <source>Qualität ultra</source>
        <translation>qualité ultra</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Réduction du bruit en qualité maximale.</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>net</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>doux</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>Quelle netteté la réduction du bruit conserve.</translation>
    </message>
    <message>
        <source>dunkle Bilder stärker entrauschen</source>
        <translation>réduire davantage le bruit des images sombres</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Les images sombres sont plus bruitées et sont davantage débruitées.</translation>
    </message>
    <message>
        <source>Hotpixel korrigieren</source>
        <translation>corriger les pixels chauds</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Les pixels clairs isolés du capteur sont supprimés.</translation>
    </message>
    <message>
        <source>Optimierung der Belichtung</source>
        <translation>Optimisation de l&apos;exposition</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>L&apos;exposition des images est optimisée à l&apos;import.</translation>
    </message>
    <message>
        <source>Belichtung optimieren</source>
        <translation>optimiser l&apos;exposition</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>Les expositions de la série sont réparties régulièrement.</translation>
    </message>
    <message>
        <source>dunkle Bereiche farblich optimieren</source>
        <translation>optimiser les couleurs des zones sombres</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Les dominantes de couleur des zones sombres sont réduites.</translation>
    </message>
    <message>
        <source>Details in Lichtern extrahieren</source>
        <translation>extraire les détails des hautes lumières</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Les détails des zones claires sont mis en valeur.</translation>
    </message>
    <message>
        <source>original Sensordaten verwenden (RAW)</source>
        <translation>utiliser les données originales du capteur (RAW)</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>Les données du capteur du fichier RAW sont utilisées.</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>Les images de la série sont alignées entre elles à l&apos;import.</translation>
    </message>
    <message>
        <source>Qualität schnell</source>
        <translation>rapide</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Alignement rapide.</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Alignement en qualité normale.</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Alignement en haute qualité.</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Alignement en qualité maximale.</translation>
    </message>
    <message>
        <source>automatischer Beschnitt ausgerichteter Bilder</source>
        <translation>recadrer automatiquement les images alignées</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>Les bords que toutes les images ne couvrent pas sont coupés.</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>aucune interpolation</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>interpolation linéaire</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>interpolation quadratique</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>interpolation cubique</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>interpolation en S</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>interpolation en S quadratique</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>interpolation en S cubique</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Réduire les artefacts d&apos;alignement.</translation>
    </message>
    <message>
        <source>Verschiebung korrigieren</source>
        <translation>corriger les décalages</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Les images décalées sont recalées.</translation>
    </message>
    <message>
        <source>Kamerarotation korrigieren</source>
        <translation>corriger la rotation de l&apos;appareil</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Les images pivotées ou zoomées sont corrigées.</translation>
    </message>
    <message>
        <source>Kamerazoom korrigieren</source>
        <translation>corriger le zoom de l&apos;appareil</translation>
    </message>
    <message>
        <source>Bewegung/ Scherung/ Drehung korrigieren</source>
        <translation>corriger mouvement/ cisaillement/ rotation</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Les parties mobiles de l&apos;image sont alignées une à une.</translation>
    </message>
    <message>
        <source>Mikrodetails korrigieren</source>
        <translation>corriger les micro-détails</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>Les plus petits écarts sont compensés.</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevé</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Précision de l&apos;alignement.</translation>
    </message>
    <message>
        <source>Suchradius</source>
        <translation>Rayon de recherche</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>Jusqu&apos;où l&apos;alignement cherche.</translation>
    </message>
    <message>
        <source>genetischen Algorithmus verwenden</source>
        <translation>utiliser l&apos;algorithme génétique</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>L&apos;alignement cherche avec un algorithme génétique.</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Correction des images fantômes</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Supprime les images fantômes dues au mouvement entre les prises.</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>détection locale du mouvement</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Détecte le mouvement zone par zone plutôt que sur toute l&apos;image.</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Paysage/ciel</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Rues/bâtiments</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>Personnes/animaux</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Voitures de sport/feu</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Ce qui bouge dans la scène.</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Intensité de la suppression des images fantômes.</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Netteté des bords des zones corrigées.</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Pour les panoramas : le mouvement aux bords de l&apos;image est traité différemment.</translation>
    </message>
    <message>
        <source>RAW auf Standardwerte zurücksetzen</source>
        <translation>Rétablir toutes les options par défaut.</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Toujours afficher cette fenêtre</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Afficher cette fenêtre à chaque import d&apos;une nouvelle série.</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Appliquer les options et continuer.</translation>
    </message>
    <message>
        <source>Weißabgleich</source>
        <translation>Balance des blancs</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Groupbox</source>
        <translation>La balance des blancs est appliquée à l&apos;import.</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Source lumineuse de la prise de vue.</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatique</translation>
    </message>
    <message>
        <source>Kerzenschein</source>
        <translation>Lumière de bougie</translation>
    </message>
    <message>
        <source>Glühbirne 100 Watt</source>
        <translation>Ampoule de 100 watts</translation>
    </message>
    <message>
        <source>Halogenlampe</source>
        <translation>Lampe halogène</translation>
    </message>
    <message>
        <source>Morgen-/Abendsonne</source>
        <translation>Soleil du matin/du soir</translation>
    </message>
    <message>
        <source>Mittagssonne</source>
        <translation>Soleil de midi</translation>
    </message>
    <message>
        <source>bedeckter Himmel</source>
        <translation>Ciel couvert</translation>
    </message>
    <message>
        <source>Blauer Himmel (Schatten)</source>
        <translation>Ciel bleu (ombre)</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Température de couleur</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Température de couleur en kelvins.</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow ostrel Topic</source>
        <translation>&lt;h3&gt;Préparation des images&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow ostrel VERSION_NORMAL</source>
        <translation>&lt;p&gt;Ces options sont appliquées à l&apos;import des images et des séries d&apos;expositions : espace colorimétrique et balance des blancs.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HDRRawformatWindow</name>
    <message>
        <source>Rawformat Window Title</source>
        <translation>Appareils RAW pris en charge</translation>
    </message>
    <message>
        <source>Hersteller:</source>
        <translation>Fabricant :</translation>
    </message>
    <message>
        <source>Tooltip Hersteller wählen</source>
        <translation>N’afficher que les appareils de ce fabricant</translation>
    </message>
    <message>
        <source>alle Hersteller</source>
        <translation>tous les fabricants</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>Tooltip Rawformat im Browser öffnen</source>
        <translation>Ouvrir la liste comme page web dans le navigateur</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Rawformat Window verlassen</source>
        <translation>Fermer la liste des appareils RAW</translation>
    </message>
    <message>
        <source>Rawformat Title</source>
        <translation>Appareils RAW pris en charge</translation>
    </message>
    <message>
        <source>Suchfilter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geschrieben werden:
%1</source>
        <translation>Le fichier n’a pas pu être écrit :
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
        <translation>Fenêtre principale</translation>
    </message>
    <message>
        <source>[Menu]helpAct</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>[Menu]htmlhelpAct</source>
        <translation>Aide dans le navigateur</translation>
    </message>
    <message>
        <source>[Menu]newprojectact</source>
        <translation>Page d&apos;accueil</translation>
    </message>
    <message>
        <source>[Menu]openProjectAct</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAct</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAsAct</source>
        <translation>Enregistrer le projet sous</translation>
    </message>
    <message>
        <source>[Menu]loadImageAct</source>
        <translation>Charger des images</translation>
    </message>
    <message>
        <source>[Menu]loadExposureLatitudeAct</source>
        <translation>Série d&apos;expositions à partir d&apos;une image</translation>
    </message>
    <message>
        <source>[Menu]saveResultImageAct</source>
        <translation>Enregistrer l&apos;image finale</translation>
    </message>
    <message>
        <source>[Menu]printResultImageAct</source>
        <translation>Imprimer l&apos;image finale</translation>
    </message>
    <message>
        <source>[Menu]sendResultImageToAct</source>
        <translation>Envoyer l&apos;image finale à un programme</translation>
    </message>
    <message>
        <source>[Menu]exportExposureSeriesAct</source>
        <translation>Exporter la série d&apos;expositions</translation>
    </message>
    <message>
        <source>[Menu]exitAct</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>[Menu]rawModuleAct</source>
        <translation>Module RAW</translation>
    </message>
    <message>
        <source>[Menu]postProcessingAct</source>
        <translation>Post-traitement</translation>
    </message>
    <message>
        <source>[Menu]rawDevelopmentAct</source>
        <translation>Développement RAW</translation>
    </message>
    <message>
        <source>[Menu]restoreDefaultWindowStateAct</source>
        <translation>Réinitialiser les fenêtres</translation>
    </message>
    <message>
        <source>[Menu]propertiesAct</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>[Menu]homepageAct</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>[Menu]aboutAct</source>
        <translation>À propos du programme</translation>
    </message>
    <message>
        <source>[Menu]showHistogramMenuAct</source>
        <translation>Histogramme</translation>
    </message>
    <message>
        <source>[Menu]showFullscreenAct</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Category [Other]</source>
        <translation>Vue de l&apos;image</translation>
    </message>
    <message>
        <source>[Other]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[Other]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>[Other]zoomFitToScreen</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>[Other]zoomActualSize</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>[Other]magnifierLock</source>
        <translation>Bloquer la loupe</translation>
    </message>
    <message>
        <source>Category [RawModule]</source>
        <translation>Module RAW</translation>
    </message>
    <message>
        <source>[RawModule]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[RawModule]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Category [HistoryViewer]</source>
        <translation>Navigateur d&apos;historique</translation>
    </message>
    <message>
        <source>[HistoryViewer]previousPage</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>[HistoryViewer]nextPage</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>[HistoryViewer]toStart</source>
        <translation>Au début</translation>
    </message>
    <message>
        <source>[HistoryViewer]toEnd</source>
        <translation>À la fin</translation>
    </message>
    <message>
        <source>[HistoryViewer]toPrev</source>
        <translation>Entrée précédente</translation>
    </message>
    <message>
        <source>[HistoryViewer]toNext</source>
        <translation>Entrée suivante</translation>
    </message>
    <message>
        <source>Category [HDRAlgorithmBrowser]</source>
        <translation>Navigateur de variantes</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveLeft</source>
        <translation>Vers la gauche</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveRight</source>
        <translation>Vers la droite</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveUp</source>
        <translation>Vers le haut</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveDown</source>
        <translation>Vers le bas</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]toStart</source>
        <translation>Au début</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]toCenter</source>
        <translation>Au centre</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]select</source>
        <translation>Choisir la variante</translation>
    </message>
    <message>
        <source>Category [SelectivePainter]</source>
        <translation>Retouches locales</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoom1To1</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAdd</source>
        <translation>Peindre : ajouter</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAddClip</source>
        <translation>Peindre : ajouter jusqu&apos;aux bords</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtract</source>
        <translation>Peindre : retirer</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtractClip</source>
        <translation>Peindre : retirer jusqu&apos;aux bords</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSmooth</source>
        <translation>Peindre : lisser</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModePick</source>
        <translation>Prélever une couleur</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeFill</source>
        <translation>Remplir une zone</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeFill</source>
        <translation>Pinceau : remplir</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeRaycast</source>
        <translation>Pinceau : rayons</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizeMinusB</source>
        <translation>Pinceau plus petit</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizePlusB</source>
        <translation>Pinceau plus grand</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityMinus</source>
        <translation>Moins d&apos;opacité</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityPlus</source>
        <translation>Plus d&apos;opacité</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectMinus</source>
        <translation>Moins de détection des bords</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectPlus</source>
        <translation>Plus de détection des bords</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessMinus</source>
        <translation>Pinceau plus dur</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessPlus</source>
        <translation>Pinceau plus doux</translation>
    </message>
    <message>
        <source>[SelectivePainter]undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>[SelectivePainter]toggleMaskOpacity</source>
        <translation>Masque activé/désactivé</translation>
    </message>
    <message>
        <source>Category [StencilPainter]</source>
        <translation>Correction des rayures et défauts du capteur</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>[StencilPainter]moveLeft</source>
        <translation>Vers la gauche</translation>
    </message>
    <message>
        <source>[StencilPainter]moveRight</source>
        <translation>Vers la droite</translation>
    </message>
    <message>
        <source>[StencilPainter]moveUp</source>
        <translation>Vers le haut</translation>
    </message>
    <message>
        <source>[StencilPainter]moveDown</source>
        <translation>Vers le bas</translation>
    </message>
    <message>
        <source>[StencilPainter]selectPrevious</source>
        <translation>Correction précédente</translation>
    </message>
    <message>
        <source>[StencilPainter]selectNext</source>
        <translation>Correction suivante</translation>
    </message>
    <message>
        <source>[StencilPainter]enableStencils</source>
        <translation>Corrections activées/désactivées</translation>
    </message>
    <message>
        <source>[StencilPainter]newStencil</source>
        <translation>Nouvelle correction</translation>
    </message>
    <message>
        <source>[StencilPainter]deleteSelected</source>
        <translation>Supprimer la correction choisie</translation>
    </message>
    <message>
        <source>[StencilPainter]sizePlus</source>
        <translation>Plus grand</translation>
    </message>
    <message>
        <source>[StencilPainter]sizeMinus</source>
        <translation>Plus petit</translation>
    </message>
    <message>
        <source>Category [CropWindow]</source>
        <translation>Recadrage</translation>
    </message>
    <message>
        <source>[CropWindow]moveLeft</source>
        <translation>Vers la gauche</translation>
    </message>
    <message>
        <source>[CropWindow]moveRight</source>
        <translation>Vers la droite</translation>
    </message>
    <message>
        <source>[CropWindow]moveUp</source>
        <translation>Vers le haut</translation>
    </message>
    <message>
        <source>[CropWindow]moveDown</source>
        <translation>Vers le bas</translation>
    </message>
    <message>
        <source>KEY_PgU</source>
        <translation>Page préc.</translation>
    </message>
    <message>
        <source>KEY_PgD</source>
        <translation>Page suiv.</translation>
    </message>
    <message>
        <source>KEY_Up</source>
        <translation>Flèche haut</translation>
    </message>
    <message>
        <source>KEY_Down</source>
        <translation>Flèche bas</translation>
    </message>
    <message>
        <source>KEY_Left</source>
        <translation>Flèche gauche</translation>
    </message>
    <message>
        <source>KEY_Right</source>
        <translation>Flèche droite</translation>
    </message>
    <message>
        <source>KEY_Del</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>KEY_Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>KEY_Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>KEY_Home</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>KEY_End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Shortcut Window Title</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>Ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>Tooltip im Browser öffnen</source>
        <translation>Ouvrir la liste comme page dans le navigateur web.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Shortcut Window verlassen</source>
        <translation>Fermer la fenêtre</translation>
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
        <translation>Maj</translation>
    </message>
    <message>
        <source>Shortcut Title</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Kein Einstellungsordner vorhanden.</source>
        <translation>Aucun dossier de paramètres n&apos;existe.</translation>
    </message>
    <message>
        <source>Die Liste konnte nicht gespeichert werden:</source>
        <translation>La liste n&apos;a pas pu être enregistrée :</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>[Menu]getUndoAct</source>
        <translation>Restaurer un point d&apos;annulation</translation>
    </message>
    <message>
        <source>[Menu]setUndoAct</source>
        <translation>Créer un point d&apos;annulation</translation>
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
        <translation>Statistiques d&apos;utilisation</translation>
    </message>
    <message>
        <source>Statistic Exit</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Fermer la fenêtre</translation>
    </message>
</context>
<context>
    <name>HDRStyleSelectWindow</name>
    <message>
        <source>Interface Stil anpassen</source>
        <translation>Personnaliser le style de l&apos;interface</translation>
    </message>
    <message>
        <source>Stil anpassen</source>
        <translation>Personnaliser le style</translation>
    </message>
    <message>
        <source>Tooltip ColorSelectLabel</source>
        <translation>Cliquez ou faites glisser pour choisir la couleur de l&apos;interface.</translation>
    </message>
    <message>
        <source>Tooltip ColorLabel</source>
        <translation>La couleur choisie.</translation>
    </message>
    <message>
        <source>helles Design</source>
        <translation>thème clair</translation>
    </message>
    <message>
        <source>Tooltip helles Design</source>
        <translation>Affiche le champ de couleurs en tons clairs.</translation>
    </message>
    <message>
        <source>rundes Design</source>
        <translation>thème arrondi</translation>
    </message>
    <message>
        <source>Tooltip rundes Design</source>
        <translation>Coins arrondis pour les boutons et les cadres.</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>tooltip Übernehmen</source>
        <translation>Appliquer le style choisi.</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>tooltip Verwerfen</source>
        <translation>Fermer la fenêtre sans modification.</translation>
    </message>
</context>
<context>
    <name>HDRTMStyleWindow</name>
    <message>
        <source>TMStyle 1 Name</source>
        <translation>Naturel</translation>
    </message>
    <message>
        <source>TMStyle 2 Name</source>
        <translation>Vif</translation>
    </message>
    <message>
        <source>TMStyle 3 Name</source>
        <translation>Décoloré</translation>
    </message>
    <message>
        <source>TMStyle 4 Name</source>
        <translation>Chaud</translation>
    </message>
    <message>
        <source>TMStyle 5 Name</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>Select a TMStyle Preset</source>
        <translation>Choisir un style HDR</translation>
    </message>
    <message>
        <source>Welchen HDR-Stil bevorzugen Sie?</source>
        <translation>Quel style HDR préférez-vous ?</translation>
    </message>
    <message>
        <source>Tooltip TMStyleButtonPreset auswählen</source>
        <translation>Choisir ce style.</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Charge ce point d&apos;annulation.</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Supprime ce point d&apos;annulation.</translation>
    </message>
    <message>
        <source>Undo-Eintrag</source>
        <translation>entrée d&apos;annulation</translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation>entrées d&apos;annulation</translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation>disponible(s)</translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation>Supprimer un point d&apos;annulation</translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment supprimer ce point d&apos;annulation ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>ajouter</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Toujours afficher cette fenêtre</translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Affiche cette fenêtre à chaque démarrage du programme.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Ferme la fenêtre de bienvenue.</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation>Le fichier n&apos;a pas pu être chargé.</translation>
    </message>
    <message>
        <source>Bilddatei übersteigt die Maximalgröße der 32-Bit Version.</source>
        <translation>Le fichier image dépasse la taille maximale de la version 32 bits.</translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation>Suppression des pixels chauds</translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation>Optimisation des zones sombres</translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation>Calcul de la balance des blancs</translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation>Calcul de la réduction du bruit</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>Le fichier image n&apos;a pas pu être rechargé</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>Le fichier image rechargé n&apos;a pas la résolution correspondante</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>Mémoire insuffisante.</translation>
    </message>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation>Mémoire disponible insuffisante.</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Erreur critique</translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>automatischer Schwarz/Weißpunkt</source>
        <translation>Point noir/blanc automatique</translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation>Point noir/blanc manuel</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Point noir</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Point blanc</translation>
    </message>
    <message>
        <source>manueller RGB-Punkt</source>
        <translation>Point RVB manuel</translation>
    </message>
    <message>
        <source>Dunkelrot</source>
        <translation>Rouge foncé</translation>
    </message>
    <message>
        <source>Hellrot</source>
        <translation>Rouge clair</translation>
    </message>
    <message>
        <source>Dunkelgrün</source>
        <translation>Vert foncé</translation>
    </message>
    <message>
        <source>Hellgrün</source>
        <translation>Vert clair</translation>
    </message>
    <message>
        <source>Dunkelblau</source>
        <translation>Bleu foncé</translation>
    </message>
    <message>
        <source>Hellblau</source>
        <translation>Bleu clair</translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation>Éclat des couleurs</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation>Masquage</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>Dynamik</source>
        <translation>Dynamique</translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation>Courbe de tonalité</translation>
    </message>
    <message>
        <source>Gradationskurve (logarithm.)</source>
        <translation>Courbe de tonalité (logarithmique)</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Ajuster les niveaux</translation>
    </message>
    <message>
        <source>tiefe Schatten</source>
        <translation>ombres profondes</translation>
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
        <translation>Ombres</translation>
    </message>
    <message>
        <source>helle Schatten</source>
        <translation>ombres claires</translation>
    </message>
    <message>
        <source>dunkle Mitteltöne</source>
        <translation>tons moyens sombres</translation>
    </message>
    <message>
        <source>helle Mitteltöne</source>
        <translation>tons moyens clairs</translation>
    </message>
    <message>
        <source>dunkle Lichter</source>
        <translation>hautes lumières sombres</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Hautes lumières</translation>
    </message>
    <message>
        <source>helle Lichter</source>
        <translation>hautes lumières vives</translation>
    </message>
    <message>
        <source>Farbkanal Gradation</source>
        <translation>Courbes des canaux de couleur</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Farbkanal Gradation (logarithm.)</source>
        <translation>Courbes des canaux de couleur (logarithmiques)</translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation>Luminosité, contraste, gamma</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Correction gamma</translation>
    </message>
    <message>
        <source>Spitzlichter wiederherstellen</source>
        <translation>Récupérer les hautes lumières</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>_Highlight Recover</source>
        <translation>Récupérer les hautes lumières (avancé)</translation>
    </message>
    <message>
        <source>Iteration</source>
        <translation>Itération</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation>Ajuster hautes lumières/ombres</translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation>Écrêter les hautes lumières</translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation>Écrêter les ombres</translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation>Ajuster les hautes lumières</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>plus sombre</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>plus clair</translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation>Ajuster les ombres</translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation>Teinter hautes lumières/ombres</translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation>Teinter les hautes lumières</translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation>Teinter les ombres</translation>
    </message>
    <message>
        <source>Farbkanal Gamma</source>
        <translation>Gamma des canaux de couleur</translation>
    </message>
    <message>
        <source>Gamma Rotanteil</source>
        <translation>Gamma rouge</translation>
    </message>
    <message>
        <source>geringer</source>
        <translation>moins</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>Gamma Grünanteil</source>
        <translation>Gamma vert</translation>
    </message>
    <message>
        <source>Gamma Blauanteil</source>
        <translation>Gamma bleu</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Balance des couleurs</translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation>Cyan-rouge</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation>Magenta-vert</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation>Jaune-bleu</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Farbkanäle mischen</source>
        <translation>Mélangeur de canaux</translation>
    </message>
    <message>
        <source>Rot-Grün</source>
        <translation>Rouge-vert</translation>
    </message>
    <message>
        <source>Rot-Blau</source>
        <translation>Rouge-bleu</translation>
    </message>
    <message>
        <source>Grün-Blau</source>
        <translation>Vert-bleu</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Température de couleur</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Tageszeit</source>
        <translation>Moment de la journée</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Graustufenumwandlung</source>
        <translation>Conversion en niveaux de gris</translation>
    </message>
    <message>
        <source>Rotanteil</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Gelbanteil</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Grünanteil</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Cyananteil</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Blauanteil</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Violettanteil</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Filtre de couleur</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Entfärbung</source>
        <translation>Désaturation</translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation>Sous l&apos;eau</translation>
    </message>
    <message>
        <source>Wassertiefe</source>
        <translation>Profondeur de l&apos;eau</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Originalbild einblenden</source>
        <translation>Mêler l&apos;image d&apos;origine</translation>
    </message>
    <message>
        <source>Farbton hinzumischen</source>
        <translation>Ajouter une teinte</translation>
    </message>
    <message>
        <source>graue Tinte</source>
        <translation>encre grise</translation>
    </message>
    <message>
        <source>Bleichung</source>
        <translation>Blanchiment</translation>
    </message>
    <message>
        <source>Rote Augen</source>
        <translation>Yeux rouges</translation>
    </message>
    <message>
        <source>Korrektur</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation>Teinte, saturation, exposition</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Farbton korrigieren</source>
        <translation>Corriger la teinte</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Tolérance</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>doux</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>net</translation>
    </message>
    <message>
        <source>Pop-Art</source>
        <translation>Pop art</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Farbabstand</source>
        <translation>Écart de couleur</translation>
    </message>
    <message>
        <source>Abstufungen</source>
        <translation>Gradations</translation>
    </message>
    <message>
        <source>Psychedelic</source>
        <translation>Psychédélique</translation>
    </message>
    <message>
        <source>Farbtöne anpassen</source>
        <translation>Ajuster les teintes</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Farbtöne belichten</source>
        <translation>Exposer les teintes</translation>
    </message>
    <message>
        <source>Percentile justieren</source>
        <translation>Ajuster les percentiles</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0 %</translation>
    </message>
    <message>
        <source>33%</source>
        <translation>33 %</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Tons moyens</translation>
    </message>
    <message>
        <source>67%</source>
        <translation>67 %</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>manueller Weißabgleich</source>
        <translation>Balance des blancs manuelle</translation>
    </message>
    <message>
        <source>Bleach Bypass</source>
        <translation>Traitement sans blanchiment</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevé</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>coloré</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>incolore</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation>Sin City inversé</translation>
    </message>
    <message>
        <source>Negativ</source>
        <translation>Négatif</translation>
    </message>
    <message>
        <source>Sepia Tönung</source>
        <translation>Virage sépia</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Postérisation</translation>
    </message>
    <message>
        <source>wenige</source>
        <translation>peu</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>tous</translation>
    </message>
    <message>
        <source>Farbkanal Sigmoid</source>
        <translation>Sigmoïde des canaux de couleur</translation>
    </message>
    <message>
        <source>Rotwert</source>
        <translation>Valeur du rouge</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>sombre</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>clair</translation>
    </message>
    <message>
        <source>Spreizung</source>
        <translation>Étalement</translation>
    </message>
    <message>
        <source>‰</source>
        <translation>‰</translation>
    </message>
    <message>
        <source>Grünwert</source>
        <translation>Valeur du vert</translation>
    </message>
    <message>
        <source>Blauwert</source>
        <translation>Valeur du bleu</translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation>Palette de couleurs</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Bleu roi</translation>
    </message>
    <message>
        <source>Lila</source>
        <translation>Mauve</translation>
    </message>
    <message>
        <source>Entrauschen (Median)</source>
        <translation>Réduction du bruit (médiane)</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation>Réduction du bruit (min-max)</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Contraste local</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>automatischer lokaler Weißabgleich</source>
        <translation>Balance des blancs locale automatique</translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation>Corriger les aberrations chromatiques</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD)</source>
        <translation>Réduction du bruit de luminance (HD)</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD iter)</source>
        <translation>Réduction du bruit de luminance (HD itérative)</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Itérations</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (UHD)</source>
        <translation>Réduction du bruit de luminance (UHD)</translation>
    </message>
    <message>
        <source>Entrauschen Chrominance (HD)</source>
        <translation>Réduction du bruit de chrominance (HD)</translation>
    </message>
    <message>
        <source>Mask Entrauschen Luminance (HD)</source>
        <translation>Masque : réduction du bruit de luminance (HD)</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Maske glätten</source>
        <translation>Lisser le masque</translation>
    </message>
    <message>
        <source>Luminanz addieren</source>
        <translation>Ajouter la luminance</translation>
    </message>
    <message>
        <source>Maske invertieren</source>
        <translation>Inverser le masque</translation>
    </message>
    <message>
        <source>Maske anzeigen</source>
        <translation>Afficher le masque</translation>
    </message>
    <message>
        <source>Local Contrast (Mask)</source>
        <translation>Contraste local (masque)</translation>
    </message>
    <message>
        <source>Entrauschen (Gap Fill)</source>
        <translation>Réduction du bruit (comblement)</translation>
    </message>
    <message>
        <source>Grenzwert</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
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
        <translation>Lisser</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Renforcer la netteté</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Stärke</source>
        <translation>Intensité du renforcement de la netteté.</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Maskierung</source>
        <translation>Protège les zones uniformes du renforcement de netteté.</translation>
    </message>
    <message>
        <source>tooltip LayerEffekt Combo</source>
        <translation>Manière dont le filtre est fusionné avec l&apos;image en dessous.</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Limite le filtre aux zones dessinées.</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Flou de teinte</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Radius</source>
        <translation>Distance sur laquelle les couleurs se fondent.</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Schärfe</source>
        <translation>Netteté des bords conservée lors du flou.</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Color</source>
        <translation>La couleur qui est adoucie.</translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation>Réduction du bruit du ciel</translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Radius</source>
        <translation>Étendue du lissage du ciel.</translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Schärfe</source>
        <translation>Netteté de la limite du ciel.</translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation>Couleur du ciel</translation>
    </message>
    <message>
        <source>tooltip EH SkySmooth Color</source>
        <translation>La couleur du ciel à lisser.</translation>
    </message>
    <message>
        <source>Neon Leuchten</source>
        <translation>Lueur néon</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Intensity</source>
        <translation>Luminosité de la lueur.</translation>
    </message>
    <message>
        <source>Weichheit</source>
        <translation>Douceur</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Softness</source>
        <translation>Douceur de l&apos;atténuation de la lueur.</translation>
    </message>
    <message>
        <source>Abdunkeln</source>
        <translation>Assombrir</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Abdunkeln</source>
        <translation>Degré d&apos;assombrissement de l&apos;environnement.</translation>
    </message>
    <message>
        <source>tooltip SM NeonLight Farbton</source>
        <translation>La couleur de la lueur.</translation>
    </message>
    <message>
        <source>Schärfen HD Gradient</source>
        <translation>Netteté (gradient HD)</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Radius</source>
        <translation>La taille des détails renforcés.</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>petit</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>grand</translation>
    </message>
    <message>
        <source>Konturen</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Konturen</source>
        <translation>Nombre de contours renforcés.</translation>
    </message>
    <message>
        <source>viele</source>
        <translation>beaucoup</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Stärke</source>
        <translation>Intensité du renforcement de la netteté.</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Qualität</source>
        <translation>Une qualité plus élevée calcule plus précisément et plus lentement.</translation>
    </message>
    <message>
        <source>tooltip EH GradientHDSharpen Maskierung</source>
        <translation>Protège les zones uniformes du renforcement de netteté.</translation>
    </message>
    <message>
        <source>Entrauschen (soften)</source>
        <translation>Réduction du bruit (douce)</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Radius</source>
        <translation>La taille des zones lissées.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Konturen</source>
        <translation>Nombre de contours conservés.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Stärke</source>
        <translation>Intensité de la réduction du bruit.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Qualität</source>
        <translation>Une qualité plus élevée calcule plus précisément et plus lentement.</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Maskierung</source>
        <translation>Protège les bords du lissage.</translation>
    </message>
    <message>
        <source>Local Contour</source>
        <translation>Contour local</translation>
    </message>
    <message>
        <source>Color Contrast</source>
        <translation>Contraste des couleurs</translation>
    </message>
    <message>
        <source>Entrauschen Farbwolken</source>
        <translation>Réduction des taches de couleur</translation>
    </message>
    <message>
        <source>Entrauschen (Banding)</source>
        <translation>Réduction du bruit (bandes)</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Réduction du bruit (lissage des surfaces)</translation>
    </message>
    <message>
        <source>Entrauschen (Farbe)</source>
        <translation>Réduction du bruit (couleur)</translation>
    </message>
    <message>
        <source>Details restaurieren</source>
        <translation>Restaurer les détails</translation>
    </message>
    <message>
        <source>Schärfen Chrominance (HD)</source>
        <translation>Netteté de chrominance (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation>Netteté de luminance (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminance (UHD)</source>
        <translation>Netteté de luminance (UHD)</translation>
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
        <translation>Masque : netteté de luminance (HD)</translation>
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
        <translation>Transformation RVB</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>gewogene Farbkanäle</source>
        <translation>canaux de couleur pondérés</translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation>Ajouter du grain</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Fraktales_Korn</source>
        <translation>Grain fractal</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Aléatoire</translation>
    </message>
    <message>
        <source>Analoges_Korn</source>
        <translation>Grain argentique</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Contraste doux</translation>
    </message>
    <message>
        <source>Luminanz Kontrast</source>
        <translation>Contraste de luminance</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Détails doux</translation>
    </message>
    <message>
        <source>Weiche Kontur</source>
        <translation>Contour doux</translation>
    </message>
    <message>
        <source>Intensives Leuchten</source>
        <translation>Lueur intense</translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation>Lueur</translation>
    </message>
    <message>
        <source>Randlicht-Verteilung</source>
        <translation>Répartition de la lumière sur les bords</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Oben</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Unten</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Entrauschen (Varianz)</source>
        <translation>Réduction du bruit (variance)</translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation>Réduction du bruit (itérative)</translation>
    </message>
    <message>
        <source>Farbkanal Weichzeichnung</source>
        <translation>Flou des canaux de couleur</translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation>Flou préservant les bords</translation>
    </message>
    <message>
        <source>Gauss-Weichzeichnung</source>
        <translation>Flou gaussien</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>Veiling Glare</source>
        <translation>Voile lumineux</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Équilibrer la chrominance</translation>
    </message>
    <message>
        <source>Tonemapping Color Constancy</source>
        <translation>Mappage tonal à constance des couleurs</translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation>Compression de la lumière</translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation>Macro-détail</translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation>Micro-détail</translation>
    </message>
    <message>
        <source>Iter Tonemapping Kontrast</source>
        <translation>Mappage tonal itératif contraste</translation>
    </message>
    <message>
        <source>Iter Tonemapping Brillanz</source>
        <translation>Mappage tonal itératif brillance</translation>
    </message>
    <message>
        <source>Kantenverstärker</source>
        <translation>Renforcement des bords</translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation>Renforcement des bords par teinte</translation>
    </message>
    <message>
        <source>künstlerischer Kantenverstärker</source>
        <translation>Renforcement artistique des bords</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Détail</translation>
    </message>
    <message>
        <source>Gemälde</source>
        <translation>Peinture</translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation>Halo lumineux</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Radius</source>
        <translation>Étendue de la lueur.</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Stärke</source>
        <translation>Intensité de la lueur.</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Temperatur</source>
        <translation>La température de couleur de la lueur.</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>froid</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>chaud</translation>
    </message>
    <message>
        <source>tooltip CO Bloom Maskierung</source>
        <translation>Où naît la lueur : seulement dans les zones claires ou aussi dans les plus sombres.</translation>
    </message>
    <message>
        <source>Erosion</source>
        <translation>Érosion</translation>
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
        <translation>Réduire les artefacts</translation>
    </message>
    <message>
        <source>Streuung</source>
        <translation>Dispersion</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Tramage</translation>
    </message>
    <message>
        <source>Dither (Floyd Steinberg)</source>
        <translation>Tramage (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren</source>
        <translation>Réduire le flou de bougé</translation>
    </message>
    <message>
        <source>Verwacklung</source>
        <translation>Bougé</translation>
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
        <translation>Finesse</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>fein</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>Artefakte</source>
        <translation>Artefacts</translation>
    </message>
    <message>
        <source>Rauschreduktion</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren (Farbe)</source>
        <translation>Réduire le flou de bougé (couleur)</translation>
    </message>
    <message>
        <source>gerichtete Weichzeichnung</source>
        <translation>Flou directionnel</translation>
    </message>
    <message>
        <source>matt</source>
        <translation>mat</translation>
    </message>
    <message>
        <source>leuchtend</source>
        <translation>lumineux</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Bewegungsunschärfe reduzieren</source>
        <translation>Réduire le flou de mouvement</translation>
    </message>
    <message>
        <source>Kreis-Weichzeichnung</source>
        <translation>Flou radial</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>court</translation>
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
        <translation>gauche</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>droite</translation>
    </message>
    <message>
        <source>adaptive Bildschärfe</source>
        <translation>Netteté adaptative</translation>
    </message>
    <message>
        <source>Farbkorrektur</source>
        <translation>Correction des couleurs</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Correction de l&apos;objectif</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Barillet</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Coussinet</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Chromatische Verschiebung</source>
        <translation>Décalage chromatique</translation>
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
        <translation>Torsion</translation>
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
        <translation>Centre</translation>
    </message>
    <message>
        <source>Horizont ausrichten</source>
        <translation>Redresser l&apos;horizon</translation>
    </message>
    <message>
        <source>Bogenminuten</source>
        <translation>Minutes d&apos;arc</translation>
    </message>
    <message>
        <source>&apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <source>Motiv verkleinern</source>
        <translation>Réduire le sujet</translation>
    </message>
    <message>
        <source>halbiert</source>
        <translation>réduit de moitié</translation>
    </message>
    <message>
        <source>Chromatische Korrektur</source>
        <translation>Correction chromatique</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Diffraction du vert</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Diffraction du bleu</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Diffraction du rouge</translation>
    </message>
    <message>
        <source>Trapez entzerren</source>
        <translation>Corriger le trapèze</translation>
    </message>
    <message>
        <source>Trapez</source>
        <translation>Trapèze</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>haut</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bas</translation>
    </message>
    <message>
        <source>Strecken</source>
        <translation>Étirer</translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation>Corriger la perspective</translation>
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
        <translation>Décalage</translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation>Gonflement</translation>
    </message>
    <message>
        <source>Verzerrung</source>
        <translation>Distorsion</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Verwirbeln</source>
        <translation>Tourbillon</translation>
    </message>
    <message>
        <source>Magnet</source>
        <translation>Aimant</translation>
    </message>
    <message>
        <source>anziehen</source>
        <translation>attirer</translation>
    </message>
    <message>
        <source>abstoßen</source>
        <translation>repousser</translation>
    </message>
    <message>
        <source>Wave Distort</source>
        <translation>Distorsion en vagues</translation>
    </message>
    <message>
        <source>horizontal Frequenz</source>
        <translation>fréquence horizontale</translation>
    </message>
    <message>
        <source>vertikal Frequenz</source>
        <translation>fréquence verticale</translation>
    </message>
    <message>
        <source>horizontal Amplitude</source>
        <translation>amplitude horizontale</translation>
    </message>
    <message>
        <source>vertikal Amplitude</source>
        <translation>amplitude verticale</translation>
    </message>
    <message>
        <source>Wellenreflektion</source>
        <translation>Reflet ondulé</translation>
    </message>
    <message>
        <source>Warp</source>
        <translation>Déformation</translation>
    </message>
    <message>
        <source>Rahmen</source>
        <translation>Cadre</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>eckig</source>
        <translation>carré</translation>
    </message>
    <message>
        <source>rund</source>
        <translation>rond</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Randfarbe</source>
        <translation>Couleur de bordure</translation>
    </message>
    <message>
        <source>Vignettierung</source>
        <translation>Vignettage</translation>
    </message>
    <message>
        <source>Seitenverhältnis</source>
        <translation>Proportions</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Motiv</source>
        <translation>Sujet</translation>
    </message>
    <message>
        <source>Zentrum belichten</source>
        <translation>Éclaircir le centre</translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation>Bords</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Brouillard</translation>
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
        <translation>étroit</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>large</translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation>Densité</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Farbverlauf</source>
        <translation>Dégradé de couleur</translation>
    </message>
    <message>
        <source>Helligkeitsverlauf</source>
        <translation>Dégradé de luminosité</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>dur</translation>
    </message>
    <message>
        <source>Fokus</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Weichzeichnung</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt-shift</translation>
    </message>
    <message>
        <source>Schärfegrenze</source>
        <translation>Limite de netteté</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>Licht-Bokeh</source>
        <translation>Bokeh lumineux</translation>
    </message>
    <message>
        <source>Blitz</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Énergie</translation>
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
        <translation>Point noir/blanc pondéré</translation>
    </message>
    <message>
        <source>RGB Transformation (autom.)</source>
        <translation>Transformation RVB (auto)</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>Helligkeit ebnen</source>
        <translation>Uniformiser la luminosité</translation>
    </message>
    <message>
        <source>Basisfarbe</source>
        <translation>Couleur de base</translation>
    </message>
    <message>
        <source>Histogramm Abgleich</source>
        <translation>Égalisation de l&apos;histogramme</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Luminosité dynamique</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Weißkorrektur</source>
        <translation>Correction du blanc</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Farbwert kalibrieren</source>
        <translation>Calibrer la valeur de couleur</translation>
    </message>
    <message>
        <source>Luminanz</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>an</source>
        <translation>activé</translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation>Saison</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>Janvier</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>Décembre</translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation>Filtre polarisant</translation>
    </message>
    <message>
        <source>Nebel reduzieren</source>
        <translation>Réduire la brume</translation>
    </message>
    <message>
        <source>Spiegelung links-rechts</source>
        <translation>Miroir gauche-droite</translation>
    </message>
    <message>
        <source>Spiegelung oben-unten</source>
        <translation>Miroir haut-bas</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaléidoscope</translation>
    </message>
    <message>
        <source>Ecken</source>
        <translation>Coins</translation>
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
        <translation>Peinture abstraite</translation>
    </message>
    <message>
        <source>Pinsel</source>
        <translation>Pinceau</translation>
    </message>
    <message>
        <source>Aufloesen</source>
        <translation>Dissolution</translation>
    </message>
    <message>
        <source>Fotostil: Indian Summer</source>
        <translation>Style photo : été indien</translation>
    </message>
    <message>
        <source>Fotostil: Buttercream</source>
        <translation>Style photo : crème au beurre</translation>
    </message>
    <message>
        <source>Fotostil: Lith-Print</source>
        <translation>Style photo : tirage lith</translation>
    </message>
    <message>
        <source>Fotostil: Infrarot</source>
        <translation>Style photo : infrarouge</translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation>Style photo : traitement croisé</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation>Style photo : Holga</translation>
    </message>
    <message>
        <source>Fotostil: Lomo</source>
        <translation>Style photo : Lomo</translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation>Style photo : Orton</translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation>Style photo : Dragan</translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation>Style photo : high key</translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation>Blanchir</translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation>Style photo : low key</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelautomaticbwpoint</source>
        <translation>Point noir/blanc automatique : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelmanualbwpoint</source>
        <translation>Point noir/blanc manuel : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelManualRGBpoint</source>
        <translation>Point RVB manuel : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorIntensity</source>
        <translation>Éclat des couleurs : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorVibrance</source>
        <translation>Vibrance : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradationLagrange</source>
        <translation>Courbe de tonalité : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogGradationLagrange</source>
        <translation>Courbe de tonalité (logarithmique) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustLuminance</source>
        <translation>Ajuster les niveaux : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorGradation</source>
        <translation>Courbes des canaux de couleur : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogColorGradation</source>
        <translation>Courbes des canaux de couleur (logarithmiques) : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBasicTools</source>
        <translation>Luminosité, contraste, gamma : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightRecover</source>
        <translation>Récupérer les hautes lumières : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightProtect</source>
        <translation>Récupérer les hautes lumières (avancé) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightShadow</source>
        <translation>Ajuster hautes lumières/ombres : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorLightShadow</source>
        <translation>Teinter hautes lumières/ombres : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGammaColor</source>
        <translation>Gamma des canaux de couleur : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorBalance</source>
        <translation>Balance des couleurs : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorExchange</source>
        <translation>Mélangeur de canaux : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTemperature</source>
        <translation>Température de couleur : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDaytime</source>
        <translation>Moment de la journée : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGreyscale</source>
        <translation>Conversion en niveaux de gris : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorFilter</source>
        <translation>Filtre de couleur : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUnderWater</source>
        <translation>Sous l&apos;eau : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSolarize</source>
        <translation>Solarisation : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOriginalBlend</source>
        <translation>Mêler l&apos;image d&apos;origine : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorMix</source>
        <translation>Ajouter une teinte : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTint</source>
        <translation>Encre grise : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRedEyes</source>
        <translation>Yeux rouges : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHSL</source>
        <translation>Teinte, saturation, exposition : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustHSL</source>
        <translation>Corriger la teinte : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPopart</source>
        <translation>Pop art : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPsycho</source>
        <translation>Psychédélique : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueShift</source>
        <translation>Ajuster les teintes : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueExpose</source>
        <translation>Exposer les teintes : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelpercentbwpoint</source>
        <translation>Ajuster les percentiles : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWhitebalance</source>
        <translation>Balance des blancs manuelle : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBleachBypass</source>
        <translation>Traitement sans blanchiment : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSinCity</source>
        <translation>Sin City : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelInvSinCity</source>
        <translation>Sin City inversé : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNegative</source>
        <translation>Négatif : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSepia</source>
        <translation>Virage sépia : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPosterize</source>
        <translation>Postérisation : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSigmoidColor</source>
        <translation>Sigmoïde des canaux de couleur : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPalette</source>
        <translation>Palette de couleurs : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMedian</source>
        <translation>Réduction du bruit (médiane) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseAverage</source>
        <translation>Réduction du bruit : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMinMax</source>
        <translation>Réduction du bruit (min-max) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContrast</source>
        <translation>Contraste local : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalWhitebalance</source>
        <translation>Balance des blancs locale automatique : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticAberration</source>
        <translation>Corriger les aberrations chromatiques : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumHD</source>
        <translation>Réduction du bruit de luminance (HD) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumIterHD</source>
        <translation>Réduction du bruit de luminance (HD itérative) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumUHD</source>
        <translation>Réduction du bruit de luminance (UHD) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseHD</source>
        <translation>Réduction du bruit de chrominance (HD) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDeNoiseLumHD</source>
        <translation>Masque : réduction du bruit de luminance (HD) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLocalContrast</source>
        <translation>Contraste local (masque) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseGapfill</source>
        <translation>Réduction du bruit (comblement) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSharpen</source>
        <translation>Renforcer la netteté : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSmooth</source>
        <translation>Flou de teinte : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSkySmooth</source>
        <translation>Réduction du bruit du ciel : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNeonLight</source>
        <translation>Lueur néon : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientHDSharpen</source>
        <translation>Netteté (gradient HD) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSoften</source>
        <translation>Réduction du bruit (douce) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContour</source>
        <translation>Contour local : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorContrast</source>
        <translation>Contraste des couleurs : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorClouds</source>
        <translation>Réduction des taches de couleur : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseBanding</source>
        <translation>Réduction du bruit (bandes) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseFlatten</source>
        <translation>Réduction du bruit (lissage des surfaces) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseColor</source>
        <translation>Réduction du bruit (couleur) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseRecover</source>
        <translation>Restaurer les détails : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDSharpen</source>
        <translation>Netteté de chrominance (HD) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDLumSharpen</source>
        <translation>Netteté de luminance (HD) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUHDLumSharpen</source>
        <translation>Netteté de luminance (UHD) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHDLumSharpen</source>
        <translation>Masque : netteté de luminance (HD) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRGBTransform</source>
        <translation>Transformation RVB : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedRGB</source>
        <translation>Canaux de couleur pondérés : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddGrain</source>
        <translation>Ajouter du grain : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFractalGrain</source>
        <translation>Grain fractal : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAnalogGrain</source>
        <translation>Grain argentique : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContrast</source>
        <translation>Contraste doux : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLuminanceContrast</source>
        <translation>Contraste de luminance : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftDetail</source>
        <translation>Détails doux : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContour</source>
        <translation>Contour doux : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRGBContrast</source>
        <translation>Lueur intense : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftBorderlight</source>
        <translation>Répartition de la lumière sur les bords : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseVariance</source>
        <translation>Réduction du bruit (variance) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseIterative</source>
        <translation>Réduction du bruit (itérative) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChannelSmooth</source>
        <translation>Flou des canaux de couleur : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageSmooth</source>
        <translation>Flou préservant les bords : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussSmooth</source>
        <translation>Flou gaussien : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussAura</source>
        <translation>Aura : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVeilingGlare</source>
        <translation>Voile lumineux : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceChroma</source>
        <translation>Équilibrer la chrominance : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLumRetinex</source>
        <translation>Mappage tonal à constance des couleurs : un filtre du groupe « Mappage tonal ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMitercontrast</source>
        <translation>Mappage tonal itératif contraste : un filtre du groupe « Mappage tonal ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMiterbrillance</source>
        <translation>Mappage tonal itératif brillance : un filtre du groupe « Mappage tonal ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelEnhance</source>
        <translation>Renforcement des bords : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorEnhance</source>
        <translation>Renforcement des bords par teinte : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelArtworkEnhance</source>
        <translation>Renforcement artistique des bords : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOilpaint</source>
        <translation>Peinture : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageBloom</source>
        <translation>Halo lumineux : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelErode</source>
        <translation>Érosion : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDilate</source>
        <translation>Dilatation : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDoppler</source>
        <translation>Doppler : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRemoveArtifacts</source>
        <translation>Réduire les artefacts : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDitherFS</source>
        <translation>Tramage (Floyd-Steinberg) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelSharpen</source>
        <translation>Réduire le flou de bougé : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelRGBSharpen</source>
        <translation>Réduire le flou de bougé (couleur) : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirBlur</source>
        <translation>Flou directionnel : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirSharpen</source>
        <translation>Réduire le flou de mouvement : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRadialBlur</source>
        <translation>Flou radial : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSharpen</source>
        <translation>Netteté adaptative : un filtre du groupe « Amélioration ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensCorrection</source>
        <translation>Correction de l&apos;objectif : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticMove</source>
        <translation>Décalage chromatique : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRotate</source>
        <translation>Rotation : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorizon</source>
        <translation>Redresser l&apos;horizon : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddFrame</source>
        <translation>Réduire le sujet : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticZoom</source>
        <translation>Correction chromatique : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTrapez</source>
        <translation>Corriger le trapèze : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPerspective</source>
        <translation>Corriger la perspective : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOffset</source>
        <translation>Décalage : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirbag</source>
        <translation>Gonflement : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTwirl</source>
        <translation>Tourbillon : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMagnet</source>
        <translation>Aimant : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaveDistort</source>
        <translation>Distorsion en vagues : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWarp</source>
        <translation>Déformation : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBorder</source>
        <translation>Cadre : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVignette</source>
        <translation>Vignettage : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCenterLight</source>
        <translation>Éclaircir le centre : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltFog</source>
        <translation>Brouillard : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltColor</source>
        <translation>Dégradé de couleur : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltGamma</source>
        <translation>Dégradé de luminosité : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFocus</source>
        <translation>Mise au point : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltShift</source>
        <translation>Tilt-shift : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehBlur</source>
        <translation>Bokeh : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehLight</source>
        <translation>Bokeh lumineux : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlash</source>
        <translation>Flash : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedBW</source>
        <translation>Point noir/blanc pondéré : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAutoRGBTransform</source>
        <translation>Transformation RVB (auto) : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlattenLuminance</source>
        <translation>Uniformiser la luminosité : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHistogramEqualize</source>
        <translation>Égalisation de l&apos;histogramme : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDynamicLuminance</source>
        <translation>Luminosité dynamique : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBWcorrection</source>
        <translation>Correction du blanc : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelToneCalibrate</source>
        <translation>Calibrer la valeur de couleur : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelYeartime</source>
        <translation>Saison : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolfilter</source>
        <translation>Filtre polarisant : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReduceFog</source>
        <translation>Réduire la brume : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorMirror</source>
        <translation>Miroir gauche-droite : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVerMirror</source>
        <translation>Miroir haut-bas : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKaleidoskop</source>
        <translation>Kaléidoscope : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPointilize</source>
        <translation>Peinture abstraite : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDissolve</source>
        <translation>Dissolution : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleIndianSummer</source>
        <translation>Style photo : été indien : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleButtercream</source>
        <translation>Style photo : crème au beurre : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLithPrint</source>
        <translation>Style photo : tirage lith : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleInfrared</source>
        <translation>Style photo : infrarouge : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleCross</source>
        <translation>Style photo : traitement croisé : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHolga</source>
        <translation>Style photo : Holga : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLomo</source>
        <translation>Style photo : Lomo : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleOrton</source>
        <translation>Style photo : Orton : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleDragan</source>
        <translation>Style photo : Dragan : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHighKey</source>
        <translation>Style photo : high key : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLowKey</source>
        <translation>Style photo : low key : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>Bleistiftzeichnung</source>
        <translation>Dessin au crayon</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPencilPaint</source>
        <translation>Dessin au crayon : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Linienstärke</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>tooltip AR Pencil Linienstärke</source>
        <translation>Largeur des traits tracés le long des contours.</translation>
    </message>
    <message>
        <source>Linienhärte</source>
        <translation>Dureté du trait</translation>
    </message>
    <message>
        <source>tooltip AR Pencil Linienhärte</source>
        <translation>Noirceur et dureté des traits.</translation>
    </message>
    <message>
        <source>tooltip AR Pencil Maskierung</source>
        <translation>Intensité du dessin sur la photo selon la luminosité.</translation>
    </message>
    <message>
        <source>Mandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMandelbrot</source>
        <translation>Mandelbrot : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>FarbOffset</source>
        <translation>Décalage de couleur</translation>
    </message>
    <message>
        <source>C64 Farben</source>
        <translation>Couleurs C64</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelC64</source>
        <translation>Couleurs C64 : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Trame</translation>
    </message>
    <message>
        <source>grob</source>
        <translation>grossier</translation>
    </message>
    <message>
        <source>Buntstiftzeichnung</source>
        <translation>Dessin aux crayons de couleur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPencilPaint</source>
        <translation>Dessin aux crayons de couleur : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Comic-Stil</source>
        <translation>Style bande dessinée</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelComicPaint</source>
        <translation>Style bande dessinée : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip AR Comic Radius</source>
        <translation>Jusqu’où les lignes sont cherchées autour de chaque pixel.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Linienstärke</source>
        <translation>Avec quelle force les lignes sont tracées le long des contours.</translation>
    </message>
    <message>
        <source>Solarisierung</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>tooltip AR Comic Solarisierung</source>
        <translation>Intensité de la solarisation de la luminosité des aplats.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Abstufungen</source>
        <translation>Nombre de niveaux de luminosité que gardent les aplats.</translation>
    </message>
    <message>
        <source>tooltip AR Comic Farbe</source>
        <translation>La couleur des lignes.</translation>
    </message>
    <message>
        <source>Lichttuner</source>
        <translation>Réglage de la lumière</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightTuner</source>
        <translation>Réglage de la lumière : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Lichtschärfe</source>
        <translation>Netteté de la lumière</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Peinture à la cire</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaxPaint</source>
        <translation>Peinture à la cire : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Folie</source>
        <translation>Film plastique</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPlastics</source>
        <translation>Film plastique : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>solide</source>
        <translation>opaque</translation>
    </message>
    <message>
        <source>Didu-Reflektor</source>
        <translation>Réflecteur Didu</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddReflector</source>
        <translation>Réflecteur Didu : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>Weiches Relief</source>
        <translation>Relief doux</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRelief</source>
        <translation>Relief doux : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Farbtonung</source>
        <translation>Virage</translation>
    </message>
    <message>
        <source>Sternenhimmel</source>
        <translation>Ciel étoilé</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStars</source>
        <translation>Ciel étoilé : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Himmelschärfe</source>
        <translation>Sélectivité du ciel</translation>
    </message>
    <message>
        <source>Horizont</source>
        <translation>Horizon</translation>
    </message>
    <message>
        <source>Spiegelung</source>
        <translation>Reflet</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReflection</source>
        <translation>Reflet : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>flach</source>
        <translation>plat</translation>
    </message>
    <message>
        <source>Brechung</source>
        <translation>Ondulation</translation>
    </message>
    <message>
        <source>Linsenreflexion</source>
        <translation>Reflet d’objectif</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensFlare</source>
        <translation>Reflet d’objectif : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Intensität</source>
        <translation>Luminosité de la lumière de la source.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Größe</source>
        <translation>Taille des éléments lumineux.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Form</source>
        <translation>Forme des éléments : du losange au rectangle en passant par le cercle.</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Strahlen</source>
        <translation>Rayons</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Streaks</source>
        <translation>Nombre de rayons autour de chaque élément.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Streaksize</source>
        <translation>Netteté des rayons.</translation>
    </message>
    <message>
        <source>hcoh</source>
        <translation>élevée</translation>
    </message>
    <message>
        <source>Lichtquelle</source>
        <translation>Source lumineuse</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Lichtquelle</source>
        <translation>Position de la source lumineuse dans l’image.</translation>
    </message>
    <message>
        <source>tooltip AR LensFlare Farbton</source>
        <translation>Couleur de la lumière.</translation>
    </message>
    <message>
        <source>Lichtschein</source>
        <translation>Halo lumineux</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensGlow</source>
        <translation>Halo lumineux : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Regenbogen</source>
        <translation>Arc-en-ciel</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRegenbogen</source>
        <translation>Arc-en-ciel : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Intensität</source>
        <translation>Intensité de l’arc-en-ciel.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Radius</source>
        <translation>Rayon de l’arc.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Breite</source>
        <translation>Largeur de la bande de couleurs.</translation>
    </message>
    <message>
        <source>Bogen links</source>
        <translation>Arc à gauche</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Links</source>
        <translation>Étendue de l’arc à gauche.</translation>
    </message>
    <message>
        <source>Bogen rechts</source>
        <translation>Arc à droite</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Rechts</source>
        <translation>Étendue de l’arc à droite.</translation>
    </message>
    <message>
        <source>tooltip AR Regenbogen Position</source>
        <translation>Centre de l’arc.</translation>
    </message>
    <message>
        <source>Polarlicht</source>
        <translation>Aurore polaire</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolarLight</source>
        <translation>Aurore polaire : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Intensität</source>
        <translation>Luminosité des rideaux de lumière.</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Höhe</source>
        <translation>Hauteur des rideaux de lumière.</translation>
    </message>
    <message>
        <source>Fluktuation</source>
        <translation>Fluctuation</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Fluktuation</source>
        <translation>Ondulation des rideaux.</translation>
    </message>
    <message>
        <source>Variante</source>
        <translation>Variante</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Variante</source>
        <translation>Choisit une autre forme de rideaux.</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Position</source>
        <translation>Ligne de base des rideaux.</translation>
    </message>
    <message>
        <source>tooltip AR PolarLight Farbton</source>
        <translation>Couleur de l’aurore.</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Ornement</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOrnament</source>
        <translation>Ornement : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Ausdehnung</source>
        <translation>Étendue</translation>
    </message>
    <message>
        <source>Anziehung</source>
        <translation>Attraction</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Trame de points</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHalftone</source>
        <translation>Trame de points : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Kirlian Leuchten</source>
        <translation>Lueur Kirlian</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKirlian</source>
        <translation>Lueur Kirlian : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glättung</source>
        <translation>Lissage du champ de direction des traînées lumineuses.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Länge</source>
        <translation>Portée des traînées lumineuses depuis les contours.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glow</source>
        <translation>Intensité de la lueur des traînées.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Bild</source>
        <translation>Part de l’image conservée sous la lueur.</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Basis</source>
        <translation>Les traînées partent vers le côté clair ou sombre des contours.</translation>
    </message>
    <message>
        <source>Kohäsion</source>
        <translation>Cohésion</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Kohäsion</source>
        <translation>Force avec laquelle les traînées suivent les contours.</translation>
    </message>
    <message>
        <source>Unruhe</source>
        <translation>Agitation</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Unruhe</source>
        <translation>Errance aléatoire des traînées.</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>net</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Farbton</source>
        <translation>Couleur vers laquelle les traînées évoluent.</translation>
    </message>
    <message>
        <source>Feuer</source>
        <translation>Feu</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFire</source>
        <translation>Feu : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Flammen</source>
        <translation>Flammes</translation>
    </message>
    <message>
        <source>tooltip AR Fire Flammen</source>
        <translation>Douceur de la forme des flammes.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Länge</source>
        <translation>Longueur des flammes.</translation>
    </message>
    <message>
        <source>Hitze</source>
        <translation>Chaleur</translation>
    </message>
    <message>
        <source>tooltip AR Fire Hitze</source>
        <translation>Éclat des flammes.</translation>
    </message>
    <message>
        <source>heiß</source>
        <translation>chaud</translation>
    </message>
    <message>
        <source>tooltip AR Fire Aura</source>
        <translation>Intensité de l’aura douce autour des flammes.</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Vent</translation>
    </message>
    <message>
        <source>tooltip AR Fire Wind</source>
        <translation>Direction dans laquelle le vent pousse les flammes.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Kohäsion</source>
        <translation>Force avec laquelle les flammes suivent les contours.</translation>
    </message>
    <message>
        <source>LEER</source>
        <translation>VIDE</translation>
    </message>
    <message>
        <source>tooltip AR Fire LEER</source>
        <translation>Sans effet.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Farbton</source>
        <translation>Couleur de la pointe des flammes.</translation>
    </message>
    <message>
        <source>Rauch</source>
        <translation>Fumée</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSmoke</source>
        <translation>Fumée : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Glättung</source>
        <translation>Douceur de la fumée.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke LEER</source>
        <translation>Sans effet.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Dichte</source>
        <translation>Densité de la fumée.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wind</source>
        <translation>Direction dans laquelle le vent pousse la fumée.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Kohäsion</source>
        <translation>Force avec laquelle la fumée suit les contours.</translation>
    </message>
    <message>
        <source>Wirbel</source>
        <translation>Tourbillon</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wirbel</source>
        <translation>Intensité des tourbillons de fumée.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Zufall</source>
        <translation>Choisit un autre motif de tourbillons.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Farbton</source>
        <translation>Couleur de la fumée.</translation>
    </message>
    <message>
        <source>Kirlian Weichzeichnung</source>
        <translation>Flou Kirlian</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftKirlian</source>
        <translation>Flou Kirlian : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Glättung</source>
        <translation>Lissage du champ de direction.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Länge</source>
        <translation>Portée du flou.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Kohäsion</source>
        <translation>Force et sens de l’écoulement de l’image le long des contours.</translation>
    </message>
    <message>
        <source>Verflüssigen</source>
        <translation>Liquéfier</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFluidKirlian</source>
        <translation>Liquéfier : un filtre du groupe « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Glättung</source>
        <translation>Lissage du champ de direction.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Länge</source>
        <translation>Portée de la fonte de l’image.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Kohäsion</source>
        <translation>Force et sens de la fonte de l’image.</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Pluie</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRain</source>
        <translation>Pluie : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Hachures</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHatching</source>
        <translation>Hachures : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Schnee</source>
        <translation>Neige</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSnow</source>
        <translation>Neige : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Bulles d’air</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirBubbles</source>
        <translation>Bulles d’air : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Émetteur</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Bulles de savon</translation>
    </message>
    <message>
        <source>Pinselzeichnung</source>
        <translation>Dessin au pinceau</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPainting</source>
        <translation>Dessin au pinceau : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Barock Gemälde</source>
        <translation>Peinture baroque</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOelbild</source>
        <translation>Peinture baroque : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Polygonize</source>
        <translation>Polygones</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolygonize</source>
        <translation>Polygones : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Radius</source>
        <translation>Portée de la recherche des contours autour de chaque point.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Feinheit</source>
        <translation>Nombre de polygones qui découpent l’image : fin donne de petits polygones.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Relief</source>
        <translation>Intensité de l’éclairage en relief des polygones.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Ecken</source>
        <translation>Triangles ou quadrilatères.</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Umranden</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Umranden</source>
        <translation>Netteté du tracé des bords des polygones dans la couleur de contour.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Struktur</source>
        <translation>Part de la luminosité de la photo rendue aux surfaces.</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Auflösen</source>
        <translation>Degré de ressemblance requis pour fusionner des polygones.</translation>
    </message>
    <message>
        <source>tooltip AR Polygonize Randfarbe</source>
        <translation>La couleur des bords des polygones.</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Dessin de lumière</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightPaint</source>
        <translation>Dessin de lumière : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Intensität</source>
        <translation>Intensité de la lueur des contours.</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Kontrast</source>
        <translation>Force qu’un contour doit avoir pour briller.</translation>
    </message>
    <message>
        <source>tooltip LI LightPaint Sättigung</source>
        <translation>Gris à gauche, les couleurs de la photo au milieu, des couleurs plus vives à droite.</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>bunt</source>
        <translation>coloré</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Glätten</source>
        <translation>Étendue de la lueur.</translation>
    </message>
    <message>
        <source>Blenden</source>
        <translation>Mélange</translation>
    </message>
    <message>
        <source>tooltip AR LightPaint Blenden</source>
        <translation>Part de la photo visible sous la lumière.</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Coups de pinceau</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPaintbrush</source>
        <translation>Coups de pinceau : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Schichten</source>
        <translation>Couches</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Kreidezeichnung</source>
        <translation>Dessin à la craie</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Texture (tissu)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCloth</source>
        <translation>Texture (tissu) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip LI Structure Typ</source>
        <translation>La texture posée sur la photo.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Feinheit</source>
        <translation>Finesse de la répétition de la texture sur l’image.</translation>
    </message>
    <message>
        <source>Prägung</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>tooltip LI Structure Prägung</source>
        <translation>Intensité de l’ombrage du relief sur la photo.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Unschärfe</source>
        <translation>Distance de déplacement de la photo par le relief.</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Texture (lin)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLinen</source>
        <translation>Texture (lin) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Texture (craquelures)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCrack</source>
        <translation>Texture (craquelures) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Texture (pierre)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureStone</source>
        <translation>Texture (pierre) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip LI Structure Winkel</source>
        <translation>Rotation de la texture.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Position</source>
        <translation>Décalage de la texture.</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Texture (papier)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePaper</source>
        <translation>Texture (papier) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip LI Structure Farbton</source>
        <translation>Couleur de teinte de l’ombrage.</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Texture (métaux)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureMetal</source>
        <translation>Texture (métaux) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip LI Structure Lichtquelle</source>
        <translation>Provenance de la lumière.</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Texture (vagues)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureWave</source>
        <translation>Texture (vagues) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Texture (projection)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureProjection</source>
        <translation>Texture (projection) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip LI Structure Belichtungszeit</source>
        <translation>Intensité de la photo projetée par rapport à la surface.</translation>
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
        <translation>Faible réduction de l’image projetée vers le centre.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Spiegelung</source>
        <translation>Fait pivoter l’image projetée de 180°.</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Texture (vignette)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureVignette</source>
        <translation>Texture (vignette) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip LI StructureVignette Vignette</source>
        <translation>Intensité de l’assombrissement (ou de l’éclaircissement) du vignettage.</translation>
    </message>
    <message>
        <source>tooltip LI StructureVignette Rundung</source>
        <translation>Poussée du vignettage vers les bords.</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Texture (puzzle)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePuzzle</source>
        <translation>Texture (puzzle) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Drapeaux</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlags</source>
        <translation>Drapeaux : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip CO Flags Typ</source>
        <translation>Le drapeau mélangé.</translation>
    </message>
    <message>
        <source>tooltip CO Flags Intensity</source>
        <translation>Intensité du recouvrement de la photo par le drapeau.</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motifs (football)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMotiv</source>
        <translation>Motifs (football) : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip CO Motiv Typ</source>
        <translation>Le motif mélangé.</translation>
    </message>
    <message>
        <source>tooltip CO Motiv Intensity</source>
        <translation>Intensité de la teinte du motif sur la photo.</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motifs (Halloween)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHWMotiv</source>
        <translation>Motifs (Halloween) : un filtre du groupe « Couleur ».</translation>
    </message>
    <message>
        <source>Schwarz-Weiß</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBlackWhite</source>
        <translation>Noir et blanc : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip LI BlackWhite Radius</source>
        <translation>Taille du voisinage qui fixe le seuil.</translation>
    </message>
    <message>
        <source>tooltip LI BlackWhite Weißpunkt</source>
        <translation>Part du voisinage à partir de laquelle un pixel devient blanc.</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>noir</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>blanc</translation>
    </message>
    <message>
        <source>Didu Mosaik</source>
        <translation>Mosaïque Didu</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDiduMosaik</source>
        <translation>Mosaïque Didu : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Ausschnitte</source>
        <translation>Sections</translation>
    </message>
    <message>
        <source>Tonung</source>
        <translation>Virage</translation>
    </message>
    <message>
        <source>original</source>
        <translation>original</translation>
    </message>
    <message>
        <source>Didu Themen-Mosaik</source>
        <translation>Mosaïque à thème Didu</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelThemeMosaik</source>
        <translation>Mosaïque à thème Didu : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Bubble-Tea</source>
        <translation>Bubble tea</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBubble</source>
        <translation>Bubble tea : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip LI BlackWhite Maskierung</source>
        <translation>Intensité du remplacement de la photo par le noir et blanc, selon la luminosité.</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Lune</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMoon</source>
        <translation>Lune : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>zunehmend</source>
        <translation>croissante</translation>
    </message>
    <message>
        <source>Neumond</source>
        <translation>nouvelle lune</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Vitre</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGlasStruct</source>
        <translation>Vitre : un filtre du groupe « Géométrie ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoapBubbles</source>
        <translation>Bulles de savon : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChalkPaint</source>
        <translation>Dessin à la craie : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Struktur (Glow)</source>
        <translation>Texture (lueur)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureGlow</source>
        <translation>Texture (lueur) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip LI Structure Größe</source>
        <translation>Taille de la texture lumineuse sur l’image.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Intensität</source>
        <translation>Intensité de la lumière ajoutée à l’image.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Farbe</source>
        <translation>Décale la teinte de la lumière.</translation>
    </message>
    <message>
        <source>links drehen</source>
        <translation>tourner à gauche</translation>
    </message>
    <message>
        <source>rechts drehen</source>
        <translation>tourner à droite</translation>
    </message>
    <message>
        <source>tooltip LI Structure Sättigung</source>
        <translation>Saturation des couleurs de la lumière.</translation>
    </message>
    <message>
        <source>tooltip LI Structure Maskierung</source>
        <translation>Quantité de lumière reçue par chaque luminosité de l’image.</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Cadre lumineux</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightBorder</source>
        <translation>Cadre lumineux : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>tooltip LI Structure Aura</source>
        <translation>Intensité et étendue du halo doux.</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Fuite de lumière</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFaultExposure</source>
        <translation>Fuite de lumière : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Texture (virage)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureTone</source>
        <translation>Texture (virage) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>tief</source>
        <translation>profondes</translation>
    </message>
    <message>
        <source>bleichen</source>
        <translation>blanchir</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Cubes</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCubify</source>
        <translation>Cubes : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Rand</source>
        <translation>Bord</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Texture (poussière)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDust</source>
        <translation>Texture (poussière) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Texture (lumière)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLight</source>
        <translation>Texture (lumière) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Struktur (Spot)</source>
        <translation>Texture (projecteur)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureSpot</source>
        <translation>Texture (projecteur) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Texture (feu d’artifice)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFirework</source>
        <translation>Texture (feu d’artifice) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Texture (double exposition)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDouble</source>
        <translation>Texture (double exposition) : un filtre du groupe « Exposition ».</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Texture (cadre de film)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFilmframe</source>
        <translation>Texture (cadre de film) : un filtre du groupe « Artistique ».</translation>
    </message>
    <message>
        <source>Maske entfernen</source>
        <translation>Supprimer le masque</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskRemove</source>
        <translation>Supprimer le masque : un filtre du groupe « Masques ». Les filtres suivants agissent de nouveau sur toute l’image.</translation>
    </message>
    <message>
        <source>Maske Details</source>
        <translation>Masque des détails</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDetail</source>
        <translation>Masque des détails : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Luminanz</source>
        <translation>Masque de luminance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLuminance</source>
        <translation>Masque de luminance : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Sättigung</source>
        <translation>Masque de saturation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskSaturation</source>
        <translation>Masque de saturation : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Farbe</source>
        <translation>Masque de couleur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskColor</source>
        <translation>Masque de couleur : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Lichter</source>
        <translation>Masque des hautes lumières</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHighlights</source>
        <translation>Masque des hautes lumières : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Schatten</source>
        <translation>Masque des ombres</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskShadows</source>
        <translation>Masque des ombres : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Rotkanal</source>
        <translation>Masque du canal rouge</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelR</source>
        <translation>Masque du canal rouge : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Grünkanal</source>
        <translation>Masque du canal vert</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelG</source>
        <translation>Masque du canal vert : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Blaukanal</source>
        <translation>Masque du canal bleu</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelB</source>
        <translation>Masque du canal bleu : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Luminanzbereich</source>
        <translation>Masque de plage de luminance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskMinMax</source>
        <translation>Masque de plage de luminance : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
    <message>
        <source>Maske Gradation</source>
        <translation>Masque par courbe de tonalité</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskGradation</source>
        <translation>Masque par courbe de tonalité : un filtre du groupe « Masques ». Les filtres suivants n’agissent que là où le masque est clair.</translation>
    </message>
</context>
<context>
    <name>PPPreset</name>
    <message>
        <source>Klare Linien in Grau</source>
        <translation>Lignes nettes en gris</translation>
    </message>
    <message>
        <source>Betonte Strukturen</source>
        <translation>Structures accentuées</translation>
    </message>
    <message>
        <source>Pop-Art Plakat</source>
        <translation>Affiche pop art</translation>
    </message>
    <message>
        <source>Alte Erinnerung in Sepia</source>
        <translation>Vieux souvenir en sépia</translation>
    </message>
    <message>
        <source>Solarisiert</source>
        <translation>Solarisé</translation>
    </message>
    <message>
        <source>Warmes Abendlicht</source>
        <translation>Lumière chaude du soir</translation>
    </message>
    <message>
        <source>Kühle Weite mit Tiefe</source>
        <translation>Étendue fraîche et profonde</translation>
    </message>
    <message>
        <source>Natürlich klar</source>
        <translation>Naturellement clair</translation>
    </message>
    <message>
        <source>Schatten sanft aufgehellt</source>
        <translation>Ombres doucement éclaircies</translation>
    </message>
    <message>
        <source>Weiche Hauttöne</source>
        <translation>Tons chair doux</translation>
    </message>
    <message>
        <source>Zarte Blässe</source>
        <translation>Pâleur délicate</translation>
    </message>
    <message>
        <source>Traumfarben</source>
        <translation>Couleurs de rêve</translation>
    </message>
    <message>
        <source>Tiefsee</source>
        <translation>Grands fonds</translation>
    </message>
    <message>
        <source>Sternennacht</source>
        <translation>Nuit étoilée</translation>
    </message>
    <message>
        <source>Regenbogen nach dem Schauer</source>
        <translation>Arc-en-ciel après l&apos;averse</translation>
    </message>
    <message>
        <source>Morgennebel</source>
        <translation>Brume matinale</translation>
    </message>
    <message>
        <source>Spiegelsee</source>
        <translation>Lac miroir</translation>
    </message>
    <message>
        <source>Schneetreiben</source>
        <translation>Tourbillons de neige</translation>
    </message>
    <message>
        <source>Regentag</source>
        <translation>Jour de pluie</translation>
    </message>
    <message>
        <source>Sonne im Gegenlicht</source>
        <translation>Soleil à contre-jour</translation>
    </message>
    <message>
        <source>Miniaturwelt</source>
        <translation>Monde miniature</translation>
    </message>
    <message>
        <source>Herbstleuchten</source>
        <translation>Lueur d&apos;automne</translation>
    </message>
    <message>
        <source>Dramatischer Himmel</source>
        <translation>Ciel dramatique</translation>
    </message>
    <message>
        <source>Ausgewogene Brillanz</source>
        <translation>Brillance équilibrée</translation>
    </message>
    <message>
        <source>Dunst entfernt</source>
        <translation>Brume dissipée</translation>
    </message>
    <message>
        <source>Knackige Details</source>
        <translation>Détails nets</translation>
    </message>
    <message>
        <source>Helle Tiefen</source>
        <translation>Profondeurs claires</translation>
    </message>
    <message>
        <source>Ausgeglichenes Licht</source>
        <translation>Lumière homogène</translation>
    </message>
    <message>
        <source>Leuchtendes Grün</source>
        <translation>Vert lumineux</translation>
    </message>
    <message>
        <source>Analoger Farbfilm</source>
        <translation>Film couleur argentique</translation>
    </message>
    <message>
        <source>Sanft und warm</source>
        <translation>Doux et chaud</translation>
    </message>
    <message>
        <source>Klare Luft am Meer</source>
        <translation>Air limpide du bord de mer</translation>
    </message>
    <message>
        <source>Infrarotlicht</source>
        <translation>Lumière infrarouge</translation>
    </message>
    <message>
        <source>Kirlian-Aura</source>
        <translation>Aura Kirlian</translation>
    </message>
    <message>
        <source>Verflüssigte Welt</source>
        <translation>Monde liquéfié</translation>
    </message>
    <message>
        <source>Feuersbrunst</source>
        <translation>Embrasement</translation>
    </message>
    <message>
        <source>Rauchschwaden</source>
        <translation>Volutes de fumée</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaléidoscope</translation>
    </message>
    <message>
        <source>Spiegelwelt</source>
        <translation>Monde en miroir</translation>
    </message>
    <message>
        <source>Doppelbelichtung mit Lichtkreisen</source>
        <translation>Double exposition aux cercles de lumière</translation>
    </message>
    <message>
        <source>Seifenblasenwelt</source>
        <translation>Monde de bulles de savon</translation>
    </message>
    <message>
        <source>Polarlichtnacht</source>
        <translation>Nuit d&apos;aurore boréale</translation>
    </message>
    <message>
        <source>Bleistiftskizze</source>
        <translation>Croquis au crayon</translation>
    </message>
    <message>
        <source>Buntstift-Entwurf</source>
        <translation>Esquisse aux crayons de couleur</translation>
    </message>
    <message>
        <source>Blaupause</source>
        <translation>Plan bleu</translation>
    </message>
    <message>
        <source>Gerade Fluchten</source>
        <translation>Lignes de fuite droites</translation>
    </message>
    <message>
        <source>Verwittertes Gemäuer</source>
        <translation>Maçonnerie patinée</translation>
    </message>
    <message>
        <source>Polygonfassade</source>
        <translation>Façade en polygones</translation>
    </message>
    <message>
        <source>Würfelmosaik</source>
        <translation>Mosaïque de cubes</translation>
    </message>
    <message>
        <source>Grafisches Schwarzweiß</source>
        <translation>Noir et blanc graphique</translation>
    </message>
    <message>
        <source>Im Laternenlicht</source>
        <translation>À la lueur du réverbère</translation>
    </message>
    <message>
        <source>Gehämmertes Metall</source>
        <translation>Métal martelé</translation>
    </message>
    <message>
        <source>Radierung in Sepia</source>
        <translation>Gravure en sépia</translation>
    </message>
    <message>
        <source>Barockes Ölgemälde</source>
        <translation>Peinture à l&apos;huile baroque</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Coups de pinceau</translation>
    </message>
    <message>
        <source>Kreide auf Tafel</source>
        <translation>Craie sur tableau noir</translation>
    </message>
    <message>
        <source>Comic</source>
        <translation>Bande dessinée</translation>
    </message>
    <message>
        <source>Heimcomputer-Pixel</source>
        <translation>Pixels d&apos;ordinateur familial</translation>
    </message>
    <message>
        <source>Mosaik</source>
        <translation>Mosaïque</translation>
    </message>
    <message>
        <source>Rasterpunkte</source>
        <translation>Points de trame</translation>
    </message>
    <message>
        <source>Ornamentrahmen</source>
        <translation>Cadre ornemental</translation>
    </message>
    <message>
        <source>Aquarell</source>
        <translation>Aquarelle</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Dessin de lumière</translation>
    </message>
    <message>
        <source>Vergilbte Fotografie</source>
        <translation>Photographie jaunie</translation>
    </message>
    <message>
        <source>Kinoszene</source>
        <translation>Scène de cinéma</translation>
    </message>
    <message>
        <source>Puzzle</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Lith-Print</source>
        <translation>Tirage lith</translation>
    </message>
    <message>
        <source>Lomo</source>
        <translation>Lomo</translation>
    </message>
    <message>
        <source>Folienprägung</source>
        <translation>Film gaufré</translation>
    </message>
    <message>
        <source>Zarte Farbtonung</source>
        <translation>Virage délicat</translation>
    </message>
    <message>
        <source>Auf den Vorhang projiziert</source>
        <translation>Projeté sur un rideau</translation>
    </message>
    <message>
        <source>Hinter Glas</source>
        <translation>Derrière la vitre</translation>
    </message>
    <message>
        <source>Fanmeile</source>
        <translation>Zone des supporters</translation>
    </message>
    <message>
        <source>Halloween-Nacht</source>
        <translation>Nuit d&apos;Halloween</translation>
    </message>
    <message>
        <source>Abstrakte Malerei</source>
        <translation>Peinture abstraite</translation>
    </message>
    <message>
        <source>Feuerwerk</source>
        <translation>Feu d&apos;artifice</translation>
    </message>
    <message>
        <source>Weich verwischt</source>
        <translation>Doucement estompé</translation>
    </message>
    <message>
        <source>Wachsrelief</source>
        <translation>Relief de cire</translation>
    </message>
    <message>
        <source>Orton-Glanz</source>
        <translation>Éclat Orton</translation>
    </message>
    <message>
        <source>Helles High-Key</source>
        <translation>High key lumineux</translation>
    </message>
    <message>
        <source>Dunkles Low-Key</source>
        <translation>Low key sombre</translation>
    </message>
    <message>
        <source>Freigestellt mit Bokeh</source>
        <translation>Détaché par le bokeh</translation>
    </message>
    <message>
        <source>Klassisches Schwarzweiß</source>
        <translation>Noir et blanc classique</translation>
    </message>
    <message>
        <source>Sanfter Lichtschein</source>
        <translation>Douce lueur</translation>
    </message>
    <message>
        <source>Heller Lichtrahmen</source>
        <translation>Cadre de lumière clair</translation>
    </message>
    <message>
        <source>Buttercreme</source>
        <translation>Crème au beurre</translation>
    </message>
    <message>
        <source>Lichtakzent</source>
        <translation>Touche de lumière</translation>
    </message>
    <message>
        <source>Holga-Porträt</source>
        <translation>Portrait Holga</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>Schwarzweiß Linien</source>
        <translation>noir et blanc lignes</translation>
    </message>
    <message>
        <source>Struktur Kontrast</source>
        <translation>structure contraste</translation>
    </message>
    <message>
        <source>Pop-Art bunt</source>
        <translation>pop art coloré</translation>
    </message>
    <message>
        <source>Sepia alt</source>
        <translation>sépia ancien</translation>
    </message>
    <message>
        <source>Solarisation</source>
        <translation>solarisation</translation>
    </message>
    <message>
        <source>Abend Sonne warm</source>
        <translation>soir soleil chaud</translation>
    </message>
    <message>
        <source>kühl Weite</source>
        <translation>frais étendue</translation>
    </message>
    <message>
        <source>Klarheit Alltag</source>
        <translation>clarté quotidien</translation>
    </message>
    <message>
        <source>Schatten Gegenlicht</source>
        <translation>ombres contre-jour</translation>
    </message>
    <message>
        <source>Haut weich</source>
        <translation>peau doux</translation>
    </message>
    <message>
        <source>blass hell</source>
        <translation>pâle clair</translation>
    </message>
    <message>
        <source>Psychedelisch bunt</source>
        <translation>psychédélique coloré</translation>
    </message>
    <message>
        <source>Wasser blau</source>
        <translation>eau bleu</translation>
    </message>
    <message>
        <source>Nacht Sterne Mond</source>
        <translation>nuit étoiles lune</translation>
    </message>
    <message>
        <source>Regenbogen Regen</source>
        <translation>arc-en-ciel pluie</translation>
    </message>
    <message>
        <source>Nebel Morgen</source>
        <translation>brume matin</translation>
    </message>
    <message>
        <source>Wasser Spiegelung</source>
        <translation>eau reflet</translation>
    </message>
    <message>
        <source>Winter Schnee</source>
        <translation>hiver neige</translation>
    </message>
    <message>
        <source>Regen grau</source>
        <translation>pluie gris</translation>
    </message>
    <message>
        <source>Sonne Gegenlicht</source>
        <translation>soleil contre-jour</translation>
    </message>
    <message>
        <source>Tilt-Shift Miniatur</source>
        <translation>tilt-shift miniature</translation>
    </message>
    <message>
        <source>Herbst Farben</source>
        <translation>automne couleurs</translation>
    </message>
    <message>
        <source>Himmel Drama</source>
        <translation>ciel drame</translation>
    </message>
    <message>
        <source>Tonemapping Brillanz</source>
        <translation>tone mapping brillance</translation>
    </message>
    <message>
        <source>Dunst Fernsicht</source>
        <translation>brume vue lointaine</translation>
    </message>
    <message>
        <source>Schärfe Details</source>
        <translation>netteté détails</translation>
    </message>
    <message>
        <source>Schatten Helligkeit</source>
        <translation>ombres luminosité</translation>
    </message>
    <message>
        <source>Retinex Kontrast</source>
        <translation>Retinex contraste</translation>
    </message>
    <message>
        <source>Natur Laub Farbe</source>
        <translation>nature feuillage couleur</translation>
    </message>
    <message>
        <source>Film Korn analog</source>
        <translation>film grain argentique</translation>
    </message>
    <message>
        <source>warm sanft</source>
        <translation>chaud doux</translation>
    </message>
    <message>
        <source>Meer Himmel blau</source>
        <translation>mer ciel bleu</translation>
    </message>
    <message>
        <source>Infrarot Schwarzweiß</source>
        <translation>infrarouge noir et blanc</translation>
    </message>
    <message>
        <source>Leuchten Aura</source>
        <translation>lueur aura</translation>
    </message>
    <message>
        <source>flüssig verzerrt</source>
        <translation>liquide déformé</translation>
    </message>
    <message>
        <source>Feuer Flammen</source>
        <translation>feu flammes</translation>
    </message>
    <message>
        <source>Rauch Nebel dunkel</source>
        <translation>fumée brouillard sombre</translation>
    </message>
    <message>
        <source>Spiegel Muster</source>
        <translation>miroir motif</translation>
    </message>
    <message>
        <source>Spiegel Symmetrie</source>
        <translation>miroir symétrie</translation>
    </message>
    <message>
        <source>Doppelbelichtung Bokeh</source>
        <translation>double exposition bokeh</translation>
    </message>
    <message>
        <source>Blasen verspielt</source>
        <translation>bulles ludique</translation>
    </message>
    <message>
        <source>Nacht Polarlicht</source>
        <translation>nuit aurore boréale</translation>
    </message>
    <message>
        <source>Zeichnung Bleistift</source>
        <translation>dessin crayon</translation>
    </message>
    <message>
        <source>Zeichnung Buntstift</source>
        <translation>dessin crayon de couleur</translation>
    </message>
    <message>
        <source>Plan Zeichnung blau</source>
        <translation>plan dessin bleu</translation>
    </message>
    <message>
        <source>Perspektive Linien</source>
        <translation>perspective lignes</translation>
    </message>
    <message>
        <source>alt verwittert</source>
        <translation>ancien patiné</translation>
    </message>
    <message>
        <source>Polygone grafisch</source>
        <translation>polygones graphique</translation>
    </message>
    <message>
        <source>Würfel Muster</source>
        <translation>cubes motif</translation>
    </message>
    <message>
        <source>Schwarzweiß grafisch</source>
        <translation>noir et blanc graphique</translation>
    </message>
    <message>
        <source>Nacht Laterne Licht</source>
        <translation>nuit réverbère lumière</translation>
    </message>
    <message>
        <source>Metall Struktur</source>
        <translation>métal texture</translation>
    </message>
    <message>
        <source>Radierung Sepia</source>
        <translation>gravure sépia</translation>
    </message>
    <message>
        <source>Gemälde Öl</source>
        <translation>peinture huile</translation>
    </message>
    <message>
        <source>Malerei Pinsel</source>
        <translation>peinture pinceau</translation>
    </message>
    <message>
        <source>Kreide Tafel</source>
        <translation>craie tableau noir</translation>
    </message>
    <message>
        <source>Comic Zeichnung</source>
        <translation>bande dessinée dessin</translation>
    </message>
    <message>
        <source>Retro Pixel</source>
        <translation>rétro pixels</translation>
    </message>
    <message>
        <source>Mosaik</source>
        <translation>mosaïque</translation>
    </message>
    <message>
        <source>Raster Druck</source>
        <translation>trame impression</translation>
    </message>
    <message>
        <source>Ornament Rahmen</source>
        <translation>ornement cadre</translation>
    </message>
    <message>
        <source>Malerei Aquarell</source>
        <translation>peinture aquarelle</translation>
    </message>
    <message>
        <source>Licht Linien</source>
        <translation>lumière lignes</translation>
    </message>
    <message>
        <source>alt Fotografie</source>
        <translation>ancien photographie</translation>
    </message>
    <message>
        <source>Film Kino</source>
        <translation>film cinéma</translation>
    </message>
    <message>
        <source>Puzzle</source>
        <translation>puzzle</translation>
    </message>
    <message>
        <source>Lith Druck</source>
        <translation>lith tirage</translation>
    </message>
    <message>
        <source>Lomo analog</source>
        <translation>Lomo argentique</translation>
    </message>
    <message>
        <source>Folie Relief</source>
        <translation>film relief</translation>
    </message>
    <message>
        <source>Tonung Farbe</source>
        <translation>virage couleur</translation>
    </message>
    <message>
        <source>Projektion Vorhang</source>
        <translation>projection rideau</translation>
    </message>
    <message>
        <source>Glas Scheibe</source>
        <translation>verre vitre</translation>
    </message>
    <message>
        <source>Flagge Fußball Fan</source>
        <translation>drapeau football supporter</translation>
    </message>
    <message>
        <source>Halloween Grusel</source>
        <translation>Halloween frisson</translation>
    </message>
    <message>
        <source>abstrakt Malerei</source>
        <translation>abstrait peinture</translation>
    </message>
    <message>
        <source>Feuerwerk Nacht</source>
        <translation>feu d&apos;artifice nuit</translation>
    </message>
    <message>
        <source>verwischt weich</source>
        <translation>estompé doux</translation>
    </message>
    <message>
        <source>Relief Wachs</source>
        <translation>relief cire</translation>
    </message>
    <message>
        <source>Glanz weich</source>
        <translation>éclat doux</translation>
    </message>
    <message>
        <source>hell High-Key</source>
        <translation>clair high key</translation>
    </message>
    <message>
        <source>dunkel Low-Key</source>
        <translation>sombre low key</translation>
    </message>
    <message>
        <source>Unschärfe Bokeh</source>
        <translation>flou bokeh</translation>
    </message>
    <message>
        <source>Schwarzweiß klassisch</source>
        <translation>noir et blanc classique</translation>
    </message>
    <message>
        <source>Licht Glühen</source>
        <translation>lumière lueur</translation>
    </message>
    <message>
        <source>Rahmen Licht hell</source>
        <translation>cadre lumière clair</translation>
    </message>
    <message>
        <source>pastell warm</source>
        <translation>pastel chaud</translation>
    </message>
    <message>
        <source>Licht Reflektor</source>
        <translation>lumière réflecteur</translation>
    </message>
    <message>
        <source>Holga analog</source>
        <translation>Holga argentique</translation>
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
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Préparation de l&apos;image</translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation>Chargement des images</translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation>Alignement des images</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Correction des images fantômes</translation>
    </message>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation>Optimisation de l&apos;exposition</translation>
    </message>
    <message>
        <source>Verlauf aktualisieren</source>
        <translation>Mise à jour de l&apos;historique</translation>
    </message>
    <message>
        <source>Tonemapping Family_OSTREL</source>
        <translation>Mappage tonal</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Charger un projet</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Enregistrement de l&apos;image</translation>
    </message>
    <message>
        <source>Druck wird vorbereitet</source>
        <translation>Préparation de l&apos;impression</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Créer une série d&apos;expositions</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Exporter la série d&apos;expositions</translation>
    </message>
    <message>
        <source>Textur erzeugen</source>
        <translation>Création de la texture</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Charger une image</translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation>Nettoyage des données d&apos;annulation</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Enregistrer la carte de profondeur</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Enregistrer le masque</translation>
    </message>
    <message>
        <source>Texturdatenbank speichern</source>
        <translation>Enregistrer la base de textures</translation>
    </message>
    <message>
        <source>Texturdatenbank einladen</source>
        <translation>Charger une base de textures</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Web-Animation</source>
        <translation>Animation web</translation>
    </message>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>Développement RAW</translation>
    </message>
    <message>
        <source>Neuberechnung</source>
        <translation>Nouveau calcul</translation>
    </message>
    <message>
        <source>Bildsequenz Stapeln</source>
        <translation>Empilement de la séquence d&apos;images</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Traitement par lots</translation>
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
        <translation>Initialisation du système</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Programmstarts</source>
        <translation>Démarrages du programme</translation>
    </message>
    <message>
        <source>Laden &amp; Speichern</source>
        <translation>Chargement &amp; enregistrement</translation>
    </message>
    <message>
        <source>Einzelbilder eingeladen</source>
        <translation>Images simples chargées</translation>
    </message>
    <message>
        <source>Ergebnisbilder gespeichert</source>
        <translation>Images finales enregistrées</translation>
    </message>
    <message>
        <source>Bestehende Projekte eingeladen</source>
        <translation>Projets existants chargés</translation>
    </message>
    <message>
        <source>Neue Projekte angelegt</source>
        <translation>Nouveaux projets créés</translation>
    </message>
    <message>
        <source>Größte geladene Bilddatei (in Megapixel)</source>
        <translation>Plus grande image chargée (en mégapixels)</translation>
    </message>
    <message>
        <source>An Externe Programme übertragene Bilddateien</source>
        <translation>Images transmises à d&apos;autres programmes</translation>
    </message>
    <message>
        <source>Vom Plugin importierte Bilddateien</source>
        <translation>Images importées depuis le module externe</translation>
    </message>
    <message>
        <source>Einzelbilder per Drag &amp; Drop geladen</source>
        <translation>Images simples chargées par glisser-déposer</translation>
    </message>
    <message>
        <source>Projekte per Drag &amp; Drop geladen</source>
        <translation>Projets chargés par glisser-déposer</translation>
    </message>
    <message>
        <source>Ordner per Drag &amp; Drop geladen</source>
        <translation>Dossiers chargés par glisser-déposer</translation>
    </message>
    <message>
        <source>Post-Processing &amp; Voreinstellungen</source>
        <translation>Post-traitement &amp; préréglages</translation>
    </message>
    <message>
        <source>Aufwendigste Berechnung (in Sekunden)</source>
        <translation>Calcul le plus long (en secondes)</translation>
    </message>
    <message>
        <source>Voreinstellungen erzeugt</source>
        <translation>Préréglages créés</translation>
    </message>
    <message>
        <source>Voreinstellungen gelöscht</source>
        <translation>Préréglages supprimés</translation>
    </message>
    <message>
        <source>Voreinstellungen umbenannt</source>
        <translation>Préréglages renommés</translation>
    </message>
    <message>
        <source>Modulnutzung</source>
        <translation>Utilisation des modules</translation>
    </message>
    <message>
        <source>EXIF-Informationen geöffnet</source>
        <translation>Informations EXIF ouvertes</translation>
    </message>
    <message>
        <source>Histogramm geöffnet</source>
        <translation>Histogramme ouvert</translation>
    </message>
    <message>
        <source>RAW-Entwicklung geöffnet</source>
        <translation>Développement RAW ouvert</translation>
    </message>
    <message>
        <source>Kratzer &amp; Sensorfehlerkorrektur geöffnet</source>
        <translation>Correction des rayures et défauts du capteur ouverte</translation>
    </message>
    <message>
        <source>lokale Anpassungen geöffnet</source>
        <translation>Retouches locales ouvertes</translation>
    </message>
    <message>
        <source>Verlaufs-Browser geöffnet</source>
        <translation>Navigateur d&apos;historique ouvert</translation>
    </message>
    <message>
        <source>Einstellungen geöffnet</source>
        <translation>Paramètres ouverts</translation>
    </message>
    <message>
        <source>Hilfe geöffnet</source>
        <translation>Aide ouverte</translation>
    </message>
    <message>
        <source>Homepage aufgerufen</source>
        <translation>Site web consulté</translation>
    </message>
    <message>
        <source>About Fenster angezeigt</source>
        <translation>Fenêtre « À propos » affichée</translation>
    </message>
    <message>
        <source>Fenster zurückgesetzt</source>
        <translation>Disposition des fenêtres réinitialisée</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Fonctions supplémentaires</translation>
    </message>
    <message>
        <source>Eingangsbilddaten zugeschnitten</source>
        <translation>Images sources recadrées</translation>
    </message>
    <message>
        <source>Belichtungsreihe horizontal gespiegelt</source>
        <translation>Série d&apos;expositions retournée horizontalement</translation>
    </message>
    <message>
        <source>Belichtungsreihe vertikal gespiegelt</source>
        <translation>Série d&apos;expositions retournée verticalement</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach links rotiert</source>
        <translation>Série d&apos;expositions pivotée à gauche</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach rechts rotiert</source>
        <translation>Série d&apos;expositions pivotée à droite</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Megapixel/Sekunde</source>
        <translation>Mégapixels/seconde</translation>
    </message>
</context>
<context>
    <name>WindowsRegistryHelper</name>
    <message>
        <source>Ostrel Vantix Projektdatei</source>
        <translation>Fichier de projet Tavorin Vantix</translation>
    </message>
</context>
<context>
    <name>_QListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation>activer</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>désactiver</translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>activer tous les filtres</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>activer tous les filtres jusqu&apos;à celui-ci</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>activer uniquement ce filtre</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>désactiver tous les filtres</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>copier</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>réinitialiser</translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation>en haut de la liste</translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation>en bas de la liste</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>retirer</translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation>tout retirer</translation>
    </message>
</context>
<context>
    <name>_QListWidgetWithContextMenu</name>
    <message>
        <source>zurücksetzen</source>
        <translation>réinitialiser</translation>
    </message>
</context>
<context>
    <name>_QPreviewLabel</name>
    <message>
        <source>Galerie wird erstellt</source>
        <translation>Création de la galerie</translation>
    </message>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation>Création des aperçus</translation>
    </message>
    <message>
        <source>ESC zum abbrechen</source>
        <translation>Échap pour annuler</translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation>Un instant, s&apos;il vous plaît</translation>
    </message>
    <message>
        <source>verbleibende Berechnungszeit</source>
        <translation>temps de calcul restant</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>minute</translation>
    </message>
</context>
</TS>
