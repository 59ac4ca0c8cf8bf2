// The web animation page, line by line.
#include "pipeline/web_animation_page.h"

#include "pipeline/before_after_frames.h"

namespace {

// Converts `<`, `>`, `&` and the double quote to entities, so the result fits element text and
// double-quoted attributes. The single quote stays as it is, so don't put a result inside a
// single-quoted attribute.
QString esc(const QString &text) { return text.toHtmlEscaped(); }

} // namespace

// Builds the page top to bottom in one string: head with script and style, visible frame, hidden
// preload images, footer, then the script that starts the loop. The script finds its images by the
// ids "Animation" and "FP0", "FP1" and so on, so the markup below and the script text must change
// together.
QString WebAnimationPage(const SWebAnimationPageTexts &t)
{
    QString page;
    auto line = [&page](const QString &text) { page += text + QLatin1Char('\n'); };
    line(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"));
    line(QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"));
    line(QStringLiteral("<head>"));
    // The page is written as UTF-8 and says so: titles keep every letter.
    line(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"));
    // Joined with + and not filled in through arg(), so a title that contains "%1" comes out
    // unchanged.
    line(QStringLiteral(" <title>") + esc(t.pageTitle) + QStringLiteral("</title>"));
    line(QStringLiteral("<SCRIPT language=\"JavaScript\">;"));
    // Milliseconds between a frame having loaded and the step to the next one.
    line(QStringLiteral("var DelayMs = %1;").arg(1000));
    line(QStringLiteral("var AnimationArr = new Array ();"));
    line(QStringLiteral("    AnimationArr[0] = new Array ();"));
    // Slot 1 holds the frame count, slot 2 the index of the current frame and slot 3 the handle of
    // the pending timeout.
    line(QStringLiteral("    AnimationArr[0][1] = %1;").arg(kBeforeAfterFrameCount));
    line(QStringLiteral("    AnimationArr[0][2] = 0;"));
    line(QStringLiteral("    AnimationArr[0][3] = null;"));
    line(QStringLiteral("function StartAnimation() {"));
    line(QStringLiteral("    for (var i = 0; i != AnimationArr.length; i++)"));
    line(QStringLiteral("        Next(i);"));
    line(QStringLiteral("}"));
    line(QStringLiteral("function ShowImage(idx) {"));
    line(QStringLiteral("    var animator = document.getElementById(\"Animation\");"));
    line(QStringLiteral("    var image = document.getElementById(\"FP\" + AnimationArr[0][2]);"));
    // The handler is set before src, so the load event of an image already in the cache is not
    // missed.
    line(QStringLiteral("    animator.onload = NextImage;"));
    line(QStringLiteral("    animator.src = image.src;"));
    line(QStringLiteral("}"));
    line(QStringLiteral("function Next(idx) {"));
    line(QStringLiteral("    AnimationArr[idx][2]++;"));
    // With 14 frames, index 13 steps to 14, which is above 13, and wraps to 0.
    line(QStringLiteral("    if (AnimationArr[idx][2] > AnimationArr[idx][1]-1)"));
    line(QStringLiteral("        AnimationArr[idx][2] = 0;"));
    line(QStringLiteral("    ShowImage(idx);"));
    line(QStringLiteral("}"));
    line(QStringLiteral("function NextImage(idx) {"));
    // As an onload handler this receives the event object, which parses to NaN and so selects
    // animation 0.
    line(QStringLiteral("    if (isNaN(parseInt(idx)))"));
    line(QStringLiteral("        idx = 0;"));
    // The timer starts only once the frame has loaded, so a slow frame lengthens the cycle and
    // none is skipped.
    line(QStringLiteral("    AnimationArr[idx][3] = window.setTimeout(function() { Next(idx); }, DelayMs);"));
    line(QStringLiteral("}"));
    line(QStringLiteral("</SCRIPT>"));
    line(QStringLiteral("<style>"));
    line(QStringLiteral("    BR.clear {"));
    line(QStringLiteral("        height: 2px;"));
    line(QStringLiteral("        font-size: 2px;"));
    line(QStringLiteral("        clear: both;"));
    line(QStringLiteral("    }"));
    // Hides the preload block; its images serve only as sources that ShowImage reads by id.
    line(QStringLiteral("    #LoadAllImages {"));
    line(QStringLiteral("        display: none;"));
    line(QStringLiteral("    }"));
    for (const char *selector : {"#ImageStart", "#resolution"}) {
        line(QStringLiteral("    ") + QLatin1String(selector) + QStringLiteral(" {"));
        line(QStringLiteral("        float: left;"));
        line(QStringLiteral("        margin: 0 0px;"));
        line(QStringLiteral("        padding: 3px;"));
        line(QStringLiteral("        border: 3px solid #808080;"));
        if (QLatin1String(selector) == QLatin1String("#resolution"))
            line(QStringLiteral("        display: none;"));
        line(QStringLiteral("    }"));
    }
    line(QStringLiteral("</style>"));
    line(QStringLiteral("</head>"));
    line(QStringLiteral("<body bgcolor=\"#272727\">"));
    line(QStringLiteral("<font face=Arial,Verdana>"));
    // Title and author go in as plain text, and the joined heading is escaped once below.
    const QString heading = BeforeAfterSubtitle(t.title, t.author);
    if (!heading.isEmpty())
        line(QStringLiteral(" <font size=\"6\" color=\"#cfcfcf\"> ") + esc(heading) + QStringLiteral("</br>"));
    for (const char *text :
         {"<div id=\"frame\">", " <br class=\"clear\" />", " <div id=\"content\">", "  <br class=\"clear\"/>",
          "  <div id=\"images-container\">",
          "    <div id='ImageStart'><img src=\"ImageSequence/0000.jpg\" id=\"Animation\" align=\"left\" "
          "valign=\"top\" /></div>",
          "    <div id='resolution'><img src=\"ImageSequence/0000.jpg\" /></div>", "    <br class=\"clear\"/>",
          "  </div>", " <br class=\"clear\"/>", " </div>", " <br class=\"clear\"/>", "</div>"})
        line(QString::fromLatin1(text));
    // One image per frame: i = 7 gives "ImageSequence/0007.jpg" with id "FP7". The ids must run
    // from 0 to the frame count less one, since the script looks up each index it reaches.
    QString preload = QStringLiteral("<div id=\"LoadAllImages\">");
    for (int i = 0; i < kBeforeAfterFrameCount; ++i)
        preload += QStringLiteral(" <img src=\"ImageSequence/%1.jpg\" id=\"FP%2\"/>")
                       .arg(i, 4, 10, QLatin1Char('0'))
                       .arg(i);
    line(preload + QStringLiteral("</div>"));
    line(QStringLiteral(" <font size=\"4\" color=\"#cfcfcf\">") + esc(t.dateText) + QStringLiteral(", ") +
         esc(t.timeText) + QStringLiteral("</font></br></br>"));
    // Without a homepage the program's name stands as plain text.
    const QString credit = t.homepage.isEmpty() ? esc(t.pageTitle)
                                                : QStringLiteral("<a href=\"http://") + esc(t.homepage) +
                                                      QStringLiteral("\">") + esc(t.pageTitle) +
                                                      QStringLiteral("</a>");
    // The credit is already escaped and may hold the link markup, so it is added as it is; another
    // esc() would show the tags as text.
    line(QStringLiteral(" <font size=\"5\" color=\"#cfcfcf\">") + esc(t.createdWith) + QStringLiteral(" ") + credit +
         QStringLiteral("</font></br>"));
    line(QStringLiteral("</font>"));
    line(QStringLiteral("</body>"));
    line(QStringLiteral("<SCRIPT language=\"JavaScript\">"));
    // The load event waits for the preload images as well, so they are in place when the first
    // step, to frame 1, looks one up. Until then the static image shows frame 0.
    line(QStringLiteral("    window.onload = function() \t{"));
    line(QStringLiteral("        StartAnimation();"));
    line(QStringLiteral("    }"));
    line(QStringLiteral("</SCRIPT>"));
    line(QStringLiteral("</html>"));
    return page;
}
