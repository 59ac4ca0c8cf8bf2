// The page of the web animation: an XHTML file whose script shows the 14
// frames of "ImageSequence/" once a second in an endless loop, under a
// heading with the title and author and a footer naming the program.
#pragma once

#include <QString>

struct SWebAnimationPageTexts
{
    QString pageTitle;   // "<product> <edition> - V1.12.02741"
    QString title;       // the user's title and author (plain text; escaped here)
    QString author;
    QString createdWith; // the translation of "Erstellt mit"
    QString homepage;    // the product's homepage without scheme; empty: no link
    QString dateText;    // today's date and the time as the page shows them
    QString timeText;
};

// The page as UTF-8 text with "\n" line ends; every user or translated text
// is HTML-escaped.
QString WebAnimationPage(const SWebAnimationPageTexts &texts);
