// Reading the post-processing operator catalogue documents.
#include "pipeline/pp_catalogue.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/engine_buffers.h"
#include "pipeline/SPPOperator.h"

namespace {

// An absent attribute gives an empty string, so a missing and an empty attribute look the same to
// all the readers below.
QString text(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name));
}

// Flags are true only for the exact text "1".
bool flag(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)) == QLatin1String("1");
}

int integer(const QDomElement &e, const char *name)
{
    // Text that is not a whole number, such as "", "abc" or "1.5", reads as 0, so a caller that
    // must tell a real 0 from a missing value has to parse for itself, as PP_ReadHDRCatalogue does
    // for "order".
    return e.attribute(QLatin1String(name)).toInt();
}

unsigned unsignedInteger(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)).toUInt();
}

// A documented 0..1 real. Qt reads "nan" and "inf" as numbers: those count
// as no number (0), and the rest is clamped into the documented range.
float unitReal(const QDomElement &e, const char *name)
{
    // The finite test has to come first: std::clamp would let a NaN through, because its
    // comparisons are all false, and would turn infinity into 1. So "1.7" gives 1, "-0.2" gives 0
    // and "inf" gives 0.
    const float v = e.attribute(QLatin1String(name)).toFloat();
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

bool kindOf(const QString &tag, int *kind)
{
    // The match is exact and case-sensitive. On a miss *kind keeps its old value, which kindOfWord
    // relies on to return -1.
    static const struct
    {
        const char *tag;
        int kind;
    } kinds[] = {{"slider", eSLIDER}, {"position", ePOS},  {"spline", eSPLINE}, {"color", eCOLOR},
                 {"line", eLINE},     {"combo", eCOMBO},   {"geometry", eGEO}};
    for (const auto &k : kinds)
        if (tag == QLatin1String(k.tag)) {
            *kind = k.kind;
            return true;
        }
    return false;
}

int kindOfWord(const QString &word)
{
    int kind = -1;
    return kindOf(word, &kind) ? kind : -1;
}

// Shared by both catalogue formats. Only the attributes of the given kind are read and the other
// fields keep their defaults; kind -1, from an unknown HDR parameter type, gets just the common
// ones.
SPPCatalogueElement readElement(const QDomElement &e, int kind)
{
    SPPCatalogueElement el;
    el.kind = kind;
    el.line = e.lineNumber() > 0 ? e.lineNumber() : 0;
    el.visible = flag(e, "visible");
    el.name = text(e, "name");
    el.tooltip = text(e, "tooltip");
    switch (kind) {
    case eSLIDER:
        el.isRadius = flag(e, "isradius");
        el.hasTexture = flag(e, "hastexture");
        el.style = text(e, "style");
        el.low = text(e, "low");
        el.high = text(e, "high");
        el.unit = text(e, "unit");
        // min and max are stored as written, unordered and unclamped; textureSlots copes with
        // ranges that are reversed or out of bounds.
        el.min = integer(e, "min");
        el.max = integer(e, "max");
        el.defaultValue = unitReal(e, "default");
        el.grating = std::max(0, integer(e, "grating"));
        break;
    case ePOS:
        el.positionType = unsignedInteger(e, "type");
        el.x = unitReal(e, "x");
        el.y = unitReal(e, "y");
        break;
    case eLINE:
        el.x1 = unitReal(e, "x1");
        el.y1 = unitReal(e, "y1");
        el.x2 = unitReal(e, "x2");
        el.y2 = unitReal(e, "y2");
        break;
    case eSPLINE:
        el.category = unsignedInteger(e, "category");
        el.preset = unsignedInteger(e, "default");
        el.color = unsignedInteger(e, "color");  // absent or not a number: 0
        break;
    case eCOLOR:
        el.r = unitReal(e, "r");
        el.g = unitReal(e, "g");
        el.b = unitReal(e, "b");
        break;
    default:  // combo and geometry carry only the common attributes
        break;
    }
    return el;
}

void collectElements(const QDomElement &parent, std::vector<SPPCatalogueElement> *out)
{
    // Walks depth first and adds a parent before its children, so the result is in document order.
    // An unknown tag adds nothing itself but is still descended into, so controls inside a
    // grouping element are found.
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        int kind = 0;
        if (kindOf(c.tagName(), &kind))
            out->push_back(readElement(c, kind));
        collectElements(c, out);
    }
}

void collectOperators(const QDomElement &parent, std::vector<QDomElement> *out)
{
    // Only descendants are tested, never the starting element itself. Operators may sit at any
    // depth below it.
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.tagName() == QLatin1String("operator"))
            out->push_back(c);
        collectOperators(c, out);
    }
}

} // namespace

void SPPCatalogueElement::textureSlots(int *first, int *last) const
{
    *first = std::clamp(min, 0, MP_TEXTURE_SLOTS - 1);
    *last = std::clamp(max, 0, MP_TEXTURE_SLOTS - 1);
    // Clamping alone would turn a range wholly outside into a valid slot: min = max = -3 would
    // become 0..0. Such ranges give first 1 and last 0 instead, so a loop from first to last runs
    // zero times. A partly valid range is only trimmed: -2..3 becomes 0..3.
    if (max < 0 || min >= MP_TEXTURE_SLOTS || max < min) {  // nothing of the range is a slot
        *first = 1;
        *last = 0;
    }
}

int SPPCatalogueEntry::countOf(int kind) const
{
    return int(std::count_if(elements.begin(), elements.end(),
                             [kind](const SPPCatalogueElement &e) { return e.kind == kind; }));
}

std::vector<SPPCatalogueElement> PP_CatalogueControlRows(const SPPCatalogueEntry &entry)
{
    // One pass per kind keeps document order within a kind: combo, slider A, slider B comes out as
    // slider A, slider B, combo. An element whose kind is not listed here, such as -1, is dropped.
    static const int order[] = {eSLIDER, ePOS, eLINE, eSPLINE, eCOLOR, eCOMBO, eGEO};
    std::vector<SPPCatalogueElement> rows;
    for (int kind : order)
        for (const SPPCatalogueElement &e : entry.elements)
            if (e.kind == kind)
                rows.push_back(e);
    return rows;
}

int PP_OperatorTypeCode(const QString &typeWord)
{
    // The position in this table is the code, "tonemapping" 0 up to "mask" 7, so reordering the
    // words changes the codes, and a new word also needs a higher loop bound.
    static const char *const words[] = {"tonemapping", "enhance", "geometry", "exposure",
                                        "color",       "smooth",  "artwork",  "mask"};
    for (int i = 0; i < 8; ++i)
        if (typeWord == QLatin1String(words[i]))
            return i;
    return -1;
}

std::vector<QDomElement> PP_CatalogueOperatorElements(const QDomDocument &doc)
{
    // The elements are handles into the document's tree and not copies, so a change made through
    // one shows in doc.
    std::vector<QDomElement> out;
    collectOperators(doc.documentElement(), &out);
    return out;
}

std::vector<SPPCatalogueEntry> PP_ReadCatalogueEntries(const QDomDocument &doc)
{
    // Nothing is filtered: hidden, duplicate and oversized operators are included, unlike in
    // PP_ReadCatalogue.
    std::vector<SPPCatalogueEntry> entries;
    for (const QDomElement &op : PP_CatalogueOperatorElements(doc))
        entries.push_back(PP_ReadCatalogueEntry(op));
    return entries;
}

namespace {

// Opens and parses the file; *opened says whether it opened at all.
bool loadDocument(const QString &path, QDomDocument *doc, QString *error, bool *opened)
{
    *doc = QDomDocument();
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly);
    if (!*opened) {
        if (error)
            *error = QStringLiteral("cannot open ") + path;
        return false;
    }
    QString message;
    int line = 0, column = 0;
    if (!doc->setContent(&file, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("%1 at line %2 column %3").arg(message).arg(line).arg(column);
        return false;
    }
    return true;
}

SPPCatalogueFile loadFile(const QString &path, std::vector<SPPCatalogueEntry> (*read)(const QDomDocument &))
{
    SPPCatalogueFile file;
    QDomDocument doc;
    // A parse error does not stop the reader below: opened stays true, error holds the position,
    // and entries come from whatever nodes doc then has. Callers need to look at error as well as
    // opened.
    loadDocument(path, &doc, &file.error, &file.opened);
    if (file.opened)
        file.entries = read(doc);
    return file;
}

} // namespace

bool PP_LoadCatalogueDocument(const QString &path, QDomDocument *doc, QString *error)
{
    // Dropped on return, so a caller here can tell an unopenable file from a malformed one only by
    // the error text.
    bool opened = false;
    return loadDocument(path, doc, error, &opened);
}

SPPCatalogueFile PP_LoadCatalogueFile(const QString &path)
{
    return loadFile(path, PP_ReadCatalogueEntries);
}

SPPCatalogueFile PP_LoadHDRCatalogueFile(const QString &path)
{
    return loadFile(path, PP_ReadHDRCatalogue);
}

std::vector<SPPCatalogueEntry> PP_ReadHDRCatalogue(const QDomDocument &doc)
{
    // In this format each control is a "parameter" element whose kind stands in its "type"
    // attribute, not in the tag. The type word and the calculation flags that
    // PP_ReadCatalogueEntry fills keep their defaults.
    std::vector<SPPCatalogueEntry> entries;
    const QDomNodeList ops = doc.elementsByTagName(QStringLiteral("operator"));
    for (int i = 0; i < ops.count(); ++i) {
        const QDomElement op = ops.at(i).toElement();
        SPPCatalogueEntry entry;
        entry.visible = flag(op, "visible");
        entry.version = integer(op, "version");
        entry.name = text(op, "name");
        entry.kernel = text(op, "kernel");
        entry.line = op.lineNumber() > 0 ? op.lineNumber() : 0;
        const QDomNodeList parameters = op.elementsByTagName(QStringLiteral("parameter"));
        for (int j = 0; j < parameters.count(); ++j) {
            const QDomElement p = parameters.at(j).toElement();
            // A parameter of unknown type is kept with kind -1, whereas collectElements skips
            // unknown tags.
            SPPCatalogueElement el = readElement(p, kindOfWord(text(p, "type")));
            bool ok = false;
            const int order = text(p, "order").toInt(&ok);
            // -1 marks a missing or unreadable order, which a plain toInt would make look like a
            // real 0.
            el.order = ok ? order : -1;
            entry.elements.push_back(std::move(el));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool PP_IsListedHDROperator(const SPPCatalogueEntry &entry)
{
    // Version 200 is still listed and 201 is not; a missing version reads as 0 and passes.
    return entry.visible && entry.version < 201;
}

SPPCatalogueEntry PP_ReadCatalogueEntry(const QDomElement &op)
{
    SPPCatalogueEntry entry;
    entry.visible = flag(op, "visible");
    entry.version = integer(op, "version");
    entry.name = text(op, "name");
    entry.kernel = text(op, "kernel");
    entry.line = op.lineNumber() > 0 ? op.lineNumber() : 0;
    entry.typeWord = text(op, "type");
    entry.precalcSmooth = integer(op, "precalcSmooth");
    entry.readBWPoint = flag(op, "readBWpoint");
    entry.calcBW = flag(op, "calcBW");
    entry.calcGradation = flag(op, "calcGradation");
    entry.pano = flag(op, "pano");
    // The number of elements is not limited here. PP_AcceptCatalogueEntry checks it, so an entry
    // read directly may hold more than a record has rows for.
    collectElements(op, &entry.elements);
    return entry;
}

EPPCatalogueVerdict PP_AcceptCatalogueEntry(const SPPCatalogueEntry &entry, QStringList *knownKernels)
{
    // Tested first, so a hidden operator never claims its kernel and a later visible one with the
    // same kernel can still be accepted. Among visible duplicates the first accepted wins,
    // ignoring case.
    if (!entry.visible)
        return EPPCatalogueVerdict::Hidden;
    if (knownKernels->contains(entry.kernel, Qt::CaseInsensitive))
        return EPPCatalogueVerdict::KnownKernel;
    // Rows past the record's eleven would be written beyond it; such an entry
    // cannot run and is refused before its kernel counts as known.
    if (int(entry.elements.size()) > PP_CATALOGUE_MAX_ELEMENTS)
        return EPPCatalogueVerdict::TooManyElements;
    knownKernels->append(entry.kernel);
    return EPPCatalogueVerdict::Accepted;
}

QString PP_TooManyElementsLine(const SPPCatalogueEntry &entry)
{
    return QStringLiteral("Operator %1 refused: %2 parameter elements, at most %3")
        .arg(entry.kernel)
        .arg(entry.elements.size())
        .arg(PP_CATALOGUE_MAX_ELEMENTS);
}

// knownKernels is both read and extended, so passing one list through several documents makes the
// earlier ones win over later duplicates. It must not be null, whereas examined may be.
std::vector<SPPCatalogueEntry> PP_ReadCatalogue(const QDomDocument &doc, QStringList *knownKernels, int *examined)
{
    std::vector<SPPCatalogueEntry> accepted;
    const std::vector<QDomElement> ops = PP_CatalogueOperatorElements(doc);
    // Counts every operator found, including those hidden or refused below, so it can exceed the
    // size of the result.
    if (examined)
        *examined = int(ops.size());
    for (const QDomElement &op : ops) {
        SPPCatalogueEntry entry = PP_ReadCatalogueEntry(op);
        const EPPCatalogueVerdict verdict = PP_AcceptCatalogueEntry(entry, knownKernels);
        if (verdict == EPPCatalogueVerdict::TooManyElements)
            std::cout << PP_TooManyElementsLine(entry).toLocal8Bit().constData() << std::endl;
        // The entry is moved from here, so anything that still needs its contents, like the
        // message above, has to come before.
        if (verdict == EPPCatalogueVerdict::Accepted)
            accepted.push_back(std::move(entry));
    }
    return accepted;
}
