// The operator catalogues as read from their XML documents, without widgets:
// the post-processing catalogue (":/operators/PPOperators.xml" and the add-on
// files) with which operators are accepted, their attributes and their
// parameter elements, and the HDR operator catalogue
// (":/operators/HDROperators.xml"). The docks build their lists and pages
// from these records; the tests and benchmarks read the same records.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QDomDocument;
class QDomElement;

// An operator fills at most this many rows of the engine's parameter record.
constexpr int PP_CATALOGUE_MAX_ELEMENTS = 11;

// One parameter element ("slider", "position", "spline", "color", "line",
// "combo", "geometry"). Texts are the untranslated keys of the file. Reals
// documented as 0..1 are finite and clamped to 0..1 (a value that is no
// finite number reads as 0, like an absent one).
struct SPPCatalogueElement
{
    int kind = 0;  // EPPParameterType; -1 for a kind the reader does not know
    int order = -1;  // HDR catalogue only: place on the page, -1 when no number
    int line = 0;    // the element's line in its document, 0 when not known
    bool visible = false;
    QString name;
    QString tooltip;
    // slider
    bool isRadius = false;
    bool hasTexture = false;
    QString style, low, high, unit;
    int min = 0, max = 0;
    float defaultValue = 0.0f;
    int grating = 0;  // never negative
    // position
    unsigned positionType = 0;
    float x = 0.0f, y = 0.0f;
    // line
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    // spline
    unsigned category = 0;
    unsigned preset = 0;
    unsigned color = 0;
    // color
    float r = 0.0f, g = 0.0f, b = 0.0f;

    // Texture slots a texture slider selects, min..max clamped to the
    // engine's table 0..1023; *first > *last when there is none.
    void textureSlots(int *first, int *last) const;
};

// One "operator" element.
struct SPPCatalogueEntry
{
    bool visible = false;
    int version = 0;
    QString name;      // untranslated key
    QString kernel;
    QString typeWord;  // as written; PP_OperatorTypeCode gives its code
    int precalcSmooth = 0;
    bool readBWPoint = false;
    bool calcBW = false;
    bool calcGradation = false;
    bool pano = false;
    std::vector<SPPCatalogueElement> elements;  // document order
    int line = 0;  // the "operator" element's line in its document, 0 when not known

    int countOf(int kind) const;
};

// An entry's parameter elements in the order of the engine's parameter rows:
// sliders, positions, lines, splines, colours, combo, geometry; document
// order within a kind.
std::vector<SPPCatalogueElement> PP_CatalogueControlRows(const SPPCatalogueEntry &entry);

// "tonemapping" 0 ... "mask" 7 in the order they are tested; -1 for any
// other word.
int PP_OperatorTypeCode(const QString &typeWord);

// Every "operator" element below the document element, at any depth, in
// document order.
std::vector<QDomElement> PP_CatalogueOperatorElements(const QDomDocument &doc);

// Reads one "operator" element and its parameter elements (at any depth
// below it, document order). Never fails: absent or malformed attributes
// take their empty-text values.
SPPCatalogueEntry PP_ReadCatalogueEntry(const QDomElement &op);

// Every operator element of the document read as an entry, accepted or not
// (hidden entries and repeated kernels included), in document order.
std::vector<SPPCatalogueEntry> PP_ReadCatalogueEntries(const QDomDocument &doc);

// Opens and parses a catalogue file. False when the file cannot be opened
// (*doc is left empty, *error says so) or does not parse: *doc then keeps what
// was read before the fault and *error reads "<message> at line L column C".
bool PP_LoadCatalogueDocument(const QString &path, QDomDocument *doc, QString *error = nullptr);

// One catalogue file read into records. A file that does not parse keeps the
// operators read before the fault.
struct SPPCatalogueFile
{
    bool opened = false;  // false: no such file or no access (no entries)
    // Empty when the whole file parsed; "<message> at line L column C" when
    // it does not parse, "cannot open <path>" when it does not open.
    QString error;
    std::vector<SPPCatalogueEntry> entries;  // every operator element, document order

    bool malformed() const { return opened && !error.isEmpty(); }
};

// A post-processing catalogue file: every operator element read as an entry,
// accepted or not (PP_ReadCatalogueEntries).
SPPCatalogueFile PP_LoadCatalogueFile(const QString &path);

// The HDR operator catalogue: every "operator" element of the document at
// any depth, each with its "parameter" elements at any depth in document
// order (a parameter's slot is its position there). A parameter's kind is its
// "type" word ("slider", "combo", ...; -1 for another word) and its "order"
// its place on the page. Reals are read as in the post-processing catalogue.
std::vector<SPPCatalogueEntry> PP_ReadHDRCatalogue(const QDomDocument &doc);
// The HDR operator catalogue file read as PP_ReadHDRCatalogue reads its document.
SPPCatalogueFile PP_LoadHDRCatalogueFile(const QString &path);
// An HDR operator is listed when "visible" is "1" and its version (0 when no
// number) is below 201.
bool PP_IsListedHDROperator(const SPPCatalogueEntry &entry);

// Why an entry is not taken into the catalogue.
enum class EPPCatalogueVerdict
{
    Accepted,
    Hidden,         // "visible" is not "1"
    KnownKernel,    // the kernel (compared without regard to case) is known
    TooManyElements // more parameter elements than the parameter record has rows
};

// Decides on one entry against the kernels accepted so far and, when it is
// accepted, appends its kernel to *knownKernels.
EPPCatalogueVerdict PP_AcceptCatalogueEntry(const SPPCatalogueEntry &entry, QStringList *knownKernels);

// The console line for a refused oversized entry.
QString PP_TooManyElementsLine(const SPPCatalogueEntry &entry);

// The accepted entries of one document, in order; *knownKernels grows by
// their kernels; *examined (when given) counts the operator elements seen.
// Refusals of oversized entries are written to the console.
std::vector<SPPCatalogueEntry> PP_ReadCatalogue(const QDomDocument &doc, QStringList *knownKernels,
                                                int *examined = nullptr);
