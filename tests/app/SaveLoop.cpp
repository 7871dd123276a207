// A store that adds a note and saves, over and over, saying before and after each save how many
// notes it writes. Tests kill it at random moments and read what it left.
#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"

#include <QCoreApplication>
#include <cstdio>

using namespace nimbral;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    UserDefaults defaults(UserDefaults::userFile());
    Prefs prefs(defaults);
    NoteStore store(defaults, prefs);
    for (;;) {
        const QUuid id = store.add(NoteKind::text);
        Note note = store.binding(id).get();
        note.title = QString(400, u'x');
        store.binding(id).set(std::move(note));
        std::printf("saving %lld\n", static_cast<long long>(store.notes().size()));
        std::fflush(stdout);
        store.saveNow();
        std::printf("saved %lld\n", static_cast<long long>(store.notes().size()));
        std::fflush(stdout);
    }
}
