// A notes file whose note repeats one block id over ten text blocks, with repeated checklist item,
// board column and card, mind-map node and stroke ids in its other blocks, and a second note with
// the first one's id. Read by a store and shown by the editor, it must show every block in order
// and be saved with new ids for the repeats and every text kept.
#include "editor/BlockTextEditor.h"
#include "editor/BlockTextView.h"
#include "editor/DocumentEditor.h"
#include "editor/EditorBridge.h"
#include "editor/EditorContainer.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "store/NoteStore.h"
#include "support/Fixture.h"
#include "support/TestSettings.h"
#include "support/Wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(NIMBRAL_MODEL_FIXTURES "/") + QLatin1String(name);
}

QStringList texts(const QList<Note>& notes) {
    QStringList out;
    for (const Note& note : notes)
        out.append(note.plainText());
    return out;
}

} // namespace

TEST(RepeatedIds, theNoteOpensShowsEveryBlockInOrderAndIsSavedWithNewIdsAndEveryText) {
    const QByteArray original = Fixture::read(fixture("repeated-ids.json"));
    const auto read = NoteJson::decodeNotes(original);
    ASSERT_TRUE(read.value) << read.error.toStdString();
    QTemporaryDir dir;
    {
        QFile file(dir.filePath(QStringLiteral("notes.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    TestSettings settings;
    NoteStore store(settings.defaults, settings.prefs, dir.path());
    EditorBridge::shared().attach(store);
    QWidget window;
    window.resize(640, 900);
    auto* container = new EditorContainer(store, settings.prefs, &window);
    container->resize(640, 900);
    window.show();

    ASSERT_EQ(store.notes().size(), 2);
    const Note note = store.notes().first();
    store.setSelectedID(note.id);
    ASSERT_TRUE(waitUntil([&] { return container->noteEditor() && container->noteEditor()->document(); }));
    DocumentEditor* document = container->noteEditor()->document();

    ASSERT_EQ(note.blocks.size(), 14);
    int below = -1;
    for (qsizetype i = 0; i < note.blocks.size(); ++i) {
        const Block& block = note.blocks[i];
        QWidget* view = document->ensureView(block.id);
        ASSERT_NE(view, nullptr) << "block " << i;
        EXPECT_FALSE(view->isHidden()) << "block " << i;
        EXPECT_GT(view->y(), below) << "block " << i;
        below = view->y();
        if (i < 10) {
            ASSERT_NE(document->textEditor(block.id), nullptr) << "block " << i;
            EXPECT_EQ(document->textEditor(block.id)->textView()->toPlainText(),
                      QStringLiteral("Block %1").arg(i + 1));
        }
    }

    // Renewed ids are written back without waiting for an edit.
    ASSERT_TRUE(waitUntil([&] { return AtomicFile::read(store.fileURL()) != original; }));
    const QByteArray saved = *AtomicFile::read(store.fileURL());
    const auto reread = NoteJson::decodeNotes(saved);
    ASSERT_TRUE(reread.value) << reread.error.toStdString();
    EXPECT_EQ(texts(*reread.value), texts(*read.value));
    Fixture::expectMatches(fixture("repeated-ids-saved.json"), saved, '}');
}
