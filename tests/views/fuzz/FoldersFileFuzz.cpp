// Feeds arbitrary bytes to the program as its folders file: read by a store as at start-up and
// shown in the folders column, offscreen, with its tree expanded and every row painted. Whatever
// the bytes, nothing may crash.
#include "FuzzedFolder.h"
#include "store/Alert.h"
#include "views/FoldersColumn.h"

#include <QPixmap>
#include <cstdint>

using namespace nimbral;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    test::FuzzedFolder::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::FuzzedFolder folder(QStringLiteral("folders.json"),
                              QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    NoteStore& store = folder.store();
    {
        FoldersColumn column(store, folder.prefs(), [](const Alert&) -> qsizetype { return 0; });
        column.resize(260, 600);
        column.show();
        for (const Folder& shown : store.folders())
            store.setFolderExpanded(shown.id, true);
        test::FuzzedFolder::settle();
        column.grab();
        if (!store.folders().isEmpty())
            store.setFolderFilter(FolderFilter::folder(store.folders().first().id));
        test::FuzzedFolder::settle();
    }
    test::FuzzedFolder::settle();
    return 0;
}
