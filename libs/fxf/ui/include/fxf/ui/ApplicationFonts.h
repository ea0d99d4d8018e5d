#pragma once

#include <QCoreApplication>
#include <QFontDatabase>
#include <QVariant>

namespace KV::FXF::COMP {

/// Adds a font unless this application has it already: Qt would keep another copy for every editor that was ever
/// opened. GUI thread only.
inline void addApplicationFontOnce(const QString& file)
{
    const QByteArray mark = "font " + file.toUtf8();
    if (QCoreApplication* application = QCoreApplication::instance(); !application->property(mark).isValid())
        application->setProperty(mark, QFontDatabase::addApplicationFont(file));
}

} // namespace KV::FXF::COMP
