/*
 * Looks for a plug-in library by file name in a fixed order of folders, loads the first one that
 * yields the wanted symbol and returns that symbol untyped, so the caller must cast it to the
 * entry's real signature.
 */
#include "platform/uikit/detail/Plugins.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QString>
#include <cstdio>

#include "platform/uikit/detail/Runtime.h"

namespace ui::detail {

void* pluginEntry(const std::string& file, const char* entry) {
    // applicationDirPath() needs an application object to exist.
    ensureQt();
    const QString name = QString::fromStdString(file);
    const QString here = QCoreApplication::applicationDirPath();
    QString errors;
    for (const QString& dir : {here, here + QStringLiteral("/../lib/tolvane-pos"),
                               QStringLiteral(POS_PLUGIN_BUILD_DIR)}) {
        const QString path = dir + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path)) continue;
        // Never unloaded: the library stays for the rest of the program.
        QLibrary library(path);
        // A file that fails to load or lacks the symbol does not end the search: its error is kept
        // for the message and the next folder is tried.
        if (QFunctionPointer f = library.resolve(entry)) return reinterpret_cast<void*>(f);
        errors += QStringLiteral("; ") + library.errorString();
    }
    std::fprintf(stderr, "ui: the plug-in %s could not be loaded%s\n", file.c_str(),
                 errors.toLocal8Bit().constData());
    return nullptr;
}

}  // namespace ui::detail
