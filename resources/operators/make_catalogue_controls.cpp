// Writes the control rows of the kernel declarations from the operator
// catalogue, at build time:
//
//     make_catalogue_controls <PPOperators.xml> <catalogue_controls.cpp>
//
// The catalogue is read by the program's own reader (pipeline/pp_catalogue.cpp,
// compiled into this program), so the rows are the ones the docks show. Per
// kernel the written source holds one array CatalogueControls::<kernel> of
// MP_KernelControl in row order, each row commented with its catalogue line,
// and the lookup MP_CatalogueControls (dispatch/catalogue_controls.h). The
// first entry of a kernel counts, hidden or not. A kernel outside the kernel
// name list does not compile (its name is written as its KernelName constant).
// Exit status 1 with a message on stderr when the catalogue cannot be read or
// an entry has more controls than the parameter record has rows; the output is
// written to a temporary name and renamed, so a failed run leaves none behind.
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pipeline/SPPOperator.h"
#include "pipeline/pp_catalogue.h"

namespace {

// The shortest decimal that reads back as the same float, as a float literal.
std::string floatLiteral(float v)
{
    char buffer[64];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(v));
        if (std::strtof(buffer, nullptr) == v)
            break;
    }
    std::string text = buffer;
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text + "f";
}

// A UTF-8 string literal; quotes, backslashes and control characters escaped.
std::string stringLiteral(const QString &text)
{
    std::string out = "\"";
    for (const char c : text.toStdString()) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", u);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string controlRow(const SPPCatalogueElement &e)
{
    const std::string name = stringLiteral(e.name);
    switch (e.kind) {
    case eSLIDER:
        return "MP_Slider(" + name + ", " + std::to_string(e.min) + ", " + std::to_string(e.max) + ", " +
               floatLiteral(e.defaultValue) + ")";
    case ePOS:
        return "MP_Position(" + name + ", " + floatLiteral(e.x) + ", " + floatLiteral(e.y) + ")";
    case eLINE:
        return "MP_Line(" + name + ", " + floatLiteral(e.x1) + ", " + floatLiteral(e.y1) + ", " +
               floatLiteral(e.x2) + ", " + floatLiteral(e.y2) + ")";
    case eSPLINE:
        return "MP_Curve(" + name + ", " + (e.category == 1 ? "MP_CurveMasking" : "MP_CurveGradation") + ")";
    case eCOLOR:
        return "MP_Colour(" + name + ", " + floatLiteral(e.r) + ", " + floatLiteral(e.g) + ", " + floatLiteral(e.b) +
               ")";
    case eCOMBO:
        return e.name.isEmpty() ? "MP_Combo()" : "{MP_ControlKind::Combo, " + name + ", 0, 0, {}}";
    default:  // eGEO: the reader knows no other kind
        return e.name.isEmpty() ? "MP_Areas()" : "{MP_ControlKind::Areas, " + name + ", 0, 0, {}}";
    }
}

int fail(const QString &message)
{
    std::fprintf(stderr, "make_catalogue_controls: %s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_catalogue_controls <PPOperators.xml> <output.cpp>\n");
        return 2;
    }
    const QString cataloguePath = QString::fromLocal8Bit(argv[1]);
    const QString outputPath = QString::fromLocal8Bit(argv[2]);
    const QString catalogueName = QFileInfo(cataloguePath).fileName();

    const SPPCatalogueFile catalogue = PP_LoadCatalogueFile(cataloguePath);
    if (!catalogue.error.isEmpty())
        return fail(cataloguePath + QStringLiteral(": ") + catalogue.error);

    std::string arrays, lookup;
    QSet<QString> seen;
    for (const SPPCatalogueEntry &entry : catalogue.entries) {
        if (entry.kernel.isEmpty() || seen.contains(entry.kernel))
            continue;
        seen.insert(entry.kernel);
        const std::vector<SPPCatalogueElement> rows = PP_CatalogueControlRows(entry);
        if (rows.empty())
            continue;
        if (int(rows.size()) > PP_CATALOGUE_MAX_ELEMENTS)
            return fail(QStringLiteral("%1:%2: %3 has %4 controls, the parameter record has %5 rows")
                            .arg(catalogueName)
                            .arg(entry.line)
                            .arg(entry.kernel)
                            .arg(rows.size())
                            .arg(PP_CATALOGUE_MAX_ELEMENTS));
        const std::string kernel = entry.kernel.toStdString();
        const std::string where = catalogueName.toStdString() + ":";
        arrays += "// " + where + std::to_string(entry.line) + "\n";
        arrays += "constexpr MP_KernelControl " + kernel + "[] = {\n";
        for (size_t r = 0; r < rows.size(); ++r)
            arrays += "    " + controlRow(rows[r]) + ", // row " + std::to_string(r) + ", " + where +
                      std::to_string(rows[r].line) + "\n";
        arrays += "};\n";
        lookup += "    {KernelName::" + kernel + ", {CatalogueControls::" + kernel + ", " +
                  std::to_string(rows.size()) + "}},\n";
    }

    std::string text;
    text += "// Written at build time by make_catalogue_controls from " + catalogueName.toStdString() +
            ": edit the catalogue, not this file.\n";
    text += "#include \"dispatch/catalogue_controls.h\"\n\n";
    text += "#include <cstring>\n\n";
    text += "#include \"engine/kernel_names.h\"\n\n";
    text += "namespace CatalogueControls {\n\n" + arrays + "\n} // namespace CatalogueControls\n\n";
    text += "namespace {\n\n";
    text += "struct KernelControls\n{\n    const char *kernel;\n    MP_ControlRows controls;\n};\n\n";
    text += "constexpr KernelControls kKernelControls[] = {\n" + lookup + "};\n\n";
    text += "} // namespace\n\n";
    text += "MP_ControlRows MP_CatalogueControls(const char *kernelName)\n{\n";
    text += "    if (kernelName)\n";
    text += "        for (const KernelControls &k : kKernelControls)\n";
    text += "            if (std::strcmp(k.kernel, kernelName) == 0)\n";
    text += "                return k.controls;\n";
    text += "    return MP_ControlRows{};\n}\n";

    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + outputPath);
    out.write(text.data(), qint64(text.size()));
    if (!out.commit())
        return fail(QStringLiteral("cannot write ") + outputPath);
    return 0;
}
