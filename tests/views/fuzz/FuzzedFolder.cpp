#include "FuzzedFolder.h"

#include "support/TempHome.h"

#include <QApplication>
#include <QFile>

namespace nimbral::test {

FuzzedFolder::FuzzedFolder(const QString& fileName, const QByteArray& bytes) {
    QFile file(m_dir.filePath(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    file.close();
    m_store = std::make_unique<NoteStore>(m_settings.defaults, m_settings.prefs, m_dir.path());
}

void FuzzedFolder::startApplication(int* argc, char*** argv) {
    TempHome::instance();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
}

void FuzzedFolder::settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace nimbral::test
