/*
 * Builds the sample Notes database and holds the JSON the exporter is expected to print for it.
 * Small helpers compose runs: each starts with its length in UTF-16 units in field 1 and adds a
 * paragraph style, a checklist, inline attributes or an attachment. stylesBody strings these runs
 * over one text. buildSampleNotes writes accounts, folders and notes through NotesDatabaseBuilder,
 * checkpointing before the last note so that note is left only in the log. The expected JSON has
 * to be kept in step with these fixtures.
 */
#include "import/SampleNotes.h"

#include "import/NotesDatabaseBuilder.h"

namespace nimbral::test {
namespace {

// Seconds since 2001, as the builder takes them; the expected JSON shows each plus 978307200, e.g.
// 700000000.25 as 1678307200.25.
constexpr double created = 700000000.25;
constexpr double modified = 700000100.5;

Proto run(int length) {
    return Proto().varint(1, quint64(length));
}

// The style message carries the style number in field 1 and the indent in field 4.
Proto paragraph(int length, int style, int indent = 0) {
    return run(length).message(2, Proto().varint(1, quint64(style)).varint(4, quint64(indent)));
}

// Sets style 103 and nests field 5 with a 16-byte value and a done flag of 1 or 0. In the expected
// JSON, done shows as ☑ and not done as ☐.
Proto checklistItem(int length, bool done) {
    return run(length).message(
        2, Proto().varint(1, 103).message(5, Proto().bytes(1, QByteArray(16, 'x')).varint(2, done ? 1 : 0)));
}

// An attachment covers a single U+FFFC unit, with the identifier in field 1 and the type in field
// 2 of field 12.
Proto attachment(const QString& identifier, const QString& type) {
    return run(1).message(12, Proto().text(1, identifier).text(2, type));
}

QByteArray stylesBody() {
    const QString text =
        QStringLiteral("Title\nHeading\nSub\n\U0001F600 bold it un st link\na < b\nc\nDot\nDeep\n"
                       "Dash\nOne\nMilk\nEggs\nSee \uFFFC and pic\uFFFC");
    // The run lengths add up to the text's 90 UTF-16 units, e.g. Title plus its newline is 6, and
    // the emoji and space are 3. In the expected JSON, field 5 values 1 and 2 give b and i, fields
    // 6 and 7 give u and s, and field 9 gives the link. Style 4 joins "a < b" and "c" into one
    // pre. Styles 100 and 101 share one ul, with indent 1 nesting Deep, and 102 gives an ol.
    return noteBody(text, {
                              paragraph(6, 0),
                              paragraph(8, 1),
                              paragraph(4, 2),
                              run(3), // the emoji is two UTF-16 units
                              run(4).varint(5, 1),
                              run(1),
                              run(2).varint(5, 2),
                              run(1),
                              run(2).varint(6, 1),
                              run(1),
                              run(2).varint(7, 1),
                              run(1),
                              run(4).text(9, QStringLiteral("https://x.org/?a=1&b=2")),
                              run(1),
                              paragraph(6, 4),
                              paragraph(2, 4),
                              paragraph(4, 100),
                              paragraph(5, 100, 1),
                              paragraph(5, 101),
                              paragraph(4, 102),
                              checklistItem(5, true),
                              checklistItem(5, false),
                              run(4),
                              attachment(QStringLiteral("TAG-1"),
                                         QStringLiteral("com.apple.notes.inlinetextattachment.hashtag")),
                              run(8),
                              attachment(QStringLiteral("IMG-1"), QStringLiteral("public.jpeg")),
                          });
}

} // namespace

void buildSampleNotes(const QString& databasePath) {
    NotesDatabaseBuilder db(databasePath);
    const qint64 icloud = db.account(QStringLiteral("ACC-1"), QStringLiteral("iCloud"));
    const qint64 mac = db.account(QStringLiteral("ACC-2"), QStringLiteral("On My Mac"));
    const qint64 empty = db.account(QStringLiteral("ACC-3"), QStringLiteral("Empty"));
    const qint64 work = db.folder(QStringLiteral("F-WORK"), QStringLiteral("Work"), icloud);
    const qint64 notes = db.folder(QStringLiteral("F-NOTES"), QStringLiteral("Notes"), icloud);
    // Folder type 1; neither this folder, its subfolder nor their notes appear in the expected
    // JSON.
    const qint64 trash =
        db.folder(QStringLiteral("F-TRASH"), QStringLiteral("Recently Deleted"), icloud, {}, 1);
    const qint64 inTrash =
        db.folder(QStringLiteral("F-TRASHSUB"), QStringLiteral("Old Stuff"), icloud, trash);
    // In the expected JSON, Projects follows Work directly, although Notes and the trash folders
    // were inserted between them.
    const qint64 projects = db.folder(QStringLiteral("F-PROJ"), QStringLiteral("Projects"), icloud, work);
    // A folder with a smart query, which the expected JSON leaves out.
    db.folder(QStringLiteral("F-SMART"), QStringLiteral("Smart"), icloud, {}, 0,
              QStringLiteral("{\"tags\":[]}"));
    const qint64 local = db.folder(QStringLiteral("F-LOCAL"), QStringLiteral("Local"), mac);
    db.folder(QStringLiteral("F-EMPTY"), QStringLiteral("Nothing"), empty);

    db.note(QStringLiteral("N-PLAN"), QStringLiteral("Plan"), projects,
            noteBody(QStringLiteral("Plan\nsteps"), {}), created, modified);
    // A body that is not gzip still yields the note, with an empty body in the JSON.
    db.note(QStringLiteral("N-BROKEN"), QStringLiteral("Broken"), projects, "not gzip at all", created,
            modified);
    db.note(QStringLiteral("N-STYLES"), QStringLiteral("Title"), notes, stylesBody(), created, modified);
    // Locked, so the JSON shows an empty body and locked true whatever the stored bytes are.
    db.note(QStringLiteral("N-LOCK"), QStringLiteral("Secret"), notes, "\x01\x02 sealed", created, modified,
            true);
    // Marked for deletion, so N-GONE is absent from the JSON.
    db.note(QStringLiteral("N-GONE"), QStringLiteral("Gone"), notes, noteBody(QStringLiteral("Gone"), {}),
            created, modified, false, true);
    db.note(QStringLiteral("N-OLD"), QStringLiteral("Old"), trash, noteBody(QStringLiteral("Old"), {}),
            created, modified);
    db.note(QStringLiteral("N-OLDER"), QStringLiteral("Older"), inTrash,
            noteBody(QStringLiteral("Older"), {}), created, modified);
    // The styled note's TAG-1 attachment appears in the JSON as this alt text, "#plans", while the
    // IMG-1 image leaves nothing after "and pic".
    db.inlineAttachment(QStringLiteral("TAG-1"), QStringLiteral("#plans"));
    // Everything before this reaches the main file. N-HERE stays only in the log, because the
    // builder's close does not checkpoint, and the JSON still lists it.
    db.checkpoint();
    db.note(QStringLiteral("N-HERE"), QStringLiteral("Here"), local, noteBody(QStringLiteral("Here"), {}),
            created, modified);
}

// clang-format off
const QByteArray sampleNotesJson = QByteArrayLiteral(
    R"([{"id":"F-WORK","name":"Work","parent":null,"account":"iCloud","notes":[]},)"
    R"({"id":"F-PROJ","name":"Projects","parent":"F-WORK","account":"iCloud","notes":[)"
      R"({"id":"N-PLAN","name":"Plan","body":"<div>Plan<\/div><div>steps<\/div>","created":1678307200.25,"modified":1678307300.5,"locked":false},)"
      R"({"id":"N-BROKEN","name":"Broken","body":"","created":1678307200.25,"modified":1678307300.5,"locked":false}]},)"
    R"({"id":"F-NOTES","name":"Notes","parent":null,"account":"iCloud","notes":[)"
      R"({"id":"N-STYLES","name":"Title","body":")"
        R"(<div><h1>Title<\/h1><\/div><div><h2>Heading<\/h2><\/div><div><h3>Sub<\/h3><\/div>)"
        "<div>\xF0\x9F\x98\x80 "
        R"(<b>bold<\/b> <i>it<\/i> <u>un<\/u> <s>st<\/s> <a href=\"https:\/\/x.org\/?a=1&amp;b=2\">link<\/a><\/div>)"
        R"(<div><pre>a &lt; b\nc<\/pre><\/div>)"
        R"(<ul><li>Dot<ul><li>Deep<\/li><\/ul><\/li><li>Dash<\/li><\/ul><ol><li>One<\/li><\/ol>)"
        "<ul><li>\xE2\x98\x91 Milk<\\/li><li>\xE2\x98\x90 Eggs<\\/li><\\/ul>"
        R"(<div>See #plans and pic<\/div>",)"
        R"("created":1678307200.25,"modified":1678307300.5,"locked":false},)"
      R"({"id":"N-LOCK","name":"Secret","body":"","created":1678307200.25,"modified":1678307300.5,"locked":true}]},)"
    R"({"id":"F-LOCAL","name":"Local","parent":null,"account":"On My Mac","notes":[)"
      R"({"id":"N-HERE","name":"Here","body":"<div>Here<\/div>","created":1678307200.25,"modified":1678307300.5,"locked":false}]},)"
    R"({"id":"F-EMPTY","name":"Nothing","parent":null,"account":"Empty","notes":[]}])");
// clang-format on

} // namespace nimbral::test
