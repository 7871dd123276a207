/*
 * Sets up a shown window holding the editor column over an empty store in a temporary folder,
 * attaching the shared bridge to the store first.
 */
#include "EditorColumnTest.h"

#include "editor/EditorBridge.h"

namespace nimbral::test {

void EditorColumnTest::SetUp() {
    store = std::make_unique<NoteStore>(settings.defaults, settings.prefs, dir.path());
    store->setNotes({});
    EditorBridge::shared().attach(*store);
    window = std::make_unique<QWidget>();
    window->resize(640, 900);
    container = new EditorContainer(*store, settings.prefs, window.get());
    container->resize(640, 900);
    window->show();
}

} // namespace nimbral::test
