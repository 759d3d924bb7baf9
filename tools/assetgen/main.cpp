// assetgen: draws every picture the program loads (window backgrounds,
// reference pages, calculator illustrations, icon and cursors).

#include "Common.h"
#include "Generate.h"

#include <QCommandLineParser>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>

// Exit codes are 2 when --out or --src is missing, 1 when generation throws assetgen::Failure, and
// 0 on success.
int main(int argc, char* argv[])
{
    // Fonts need a platform plugin, but never a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is set before QGuiApplication is constructed, which is where the plugin is
    // loaded. A QT_QPA_PLATFORM value that is already set is left as it is.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the program's pictures."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Assets folder to write."),
                                 QStringLiteral("folder"));
    const QCommandLineOption src(QStringLiteral("src"), QStringLiteral("Source assets folder (holds pages/)."),
                                 QStringLiteral("folder"));
    const QCommandLineOption author(QStringLiteral("autor"), QStringLiteral("Author name for {NomeAutor}."),
                                    QStringLiteral("name"));
    parser.addOptions({out, src, author});
    // process() handles --help and rejects unknown options itself, exiting before the checks
    // below.
    parser.process(app);
    if (!parser.isSet(out) || !parser.isSet(src)) {
        std::fputs("assetgen: --out and --src are required\n", stderr);
        return 2;
    }

    // QFontInfo reports the family actually resolved for sans(12). A substitute only triggers a
    // warning, and drawing continues with it.
    const QString family = QFontInfo(assetgen::sans(12)).family();
    if (family != QStringLiteral("Liberation Sans"))
        std::fprintf(stderr, "assetgen: warning: Liberation Sans not found, drawing with %s\n", qPrintable(family));

    try {
        // --autor is optional, and its value is empty when it is not given.
        assetgen::generateAll({parser.value(out), parser.value(src), parser.value(author)});
    } catch (const assetgen::Failure& failure) {
        std::fprintf(stderr, "assetgen: %s\n", failure.what());
        return 1;
    }
    return 0;
}
