<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AppleNotesImportDialogs</name>
    <message>
        <source>Choose the Notes Database</source>
        <translation>Notizdatenbank wählen</translation>
    </message>
    <message>
        <source>Notes database (NoteStore.sqlite);;All files (*)</source>
        <translation>Notizdatenbank (NoteStore.sqlite);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>ExportAllNotes</name>
    <message>
        <source>Exporting notes…</source>
        <translation>Notizen werden exportiert…</translation>
    </message>
    <message>
        <source>Notes exported</source>
        <translation>Notizen exportiert</translation>
    </message>
    <message>
        <source>Some notes were not exported</source>
        <translation>Einige Notizen wurden nicht exportiert</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>LaunchShortcut</name>
    <message>
        <source>Show or hide window</source>
        <translation>Fenster ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Quick note</source>
        <translation>Schnellnotiz</translation>
    </message>
    <message>
        <source>Shrink to floating bubble</source>
        <translation>Zur schwebenden Blase verkleinern</translation>
    </message>
    <message>
        <source>Switch solid / glass</source>
        <translation>Zwischen deckend und Glas wechseln</translation>
    </message>
    <message>
        <source>Show or hide the sidebar</source>
        <translation>Seitenleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Pin on top</source>
        <translation>Im Vordergrund halten</translation>
    </message>
    <message>
        <source>Click-through mode</source>
        <translation>Durchklickmodus</translation>
    </message>
    <message>
        <source>More opaque</source>
        <translation>Deckender</translation>
    </message>
    <message>
        <source>More transparent</source>
        <translation>Transparenter</translation>
    </message>
</context>
<context>
    <name>MenuModel</name>
    <message>
        <source>About Nimbral</source>
        <translation>Über Nimbral</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Hide Nimbral</source>
        <translation>Nimbral ausblenden</translation>
    </message>
    <message>
        <source>Quit Nimbral</source>
        <translation>Nimbral beenden</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Quick Note</source>
        <translation>Schnellnotiz</translation>
    </message>
    <message>
        <source>Insert Checklist</source>
        <translation>Checkliste einfügen</translation>
    </message>
    <message>
        <source>Insert Board</source>
        <translation>Board einfügen</translation>
    </message>
    <message>
        <source>Insert Mind Map</source>
        <translation>Mindmap einfügen</translation>
    </message>
    <message>
        <source>Insert Drawing</source>
        <translation>Zeichnung einfügen</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Duplicate Note</source>
        <translation>Notiz duplizieren</translation>
    </message>
    <message>
        <source>Delete Note…</source>
        <translation>Notiz löschen…</translation>
    </message>
    <message>
        <source>Import from Apple Notes…</source>
        <translation>Aus Apple Notes importieren…</translation>
    </message>
    <message>
        <source>Import Markdown Folder…</source>
        <translation>Markdown-Ordner importieren…</translation>
    </message>
    <message>
        <source>Import from Gnote or Tomboy…</source>
        <translation>Aus Gnote oder Tomboy importieren…</translation>
    </message>
    <message>
        <source>Export All Notes…</source>
        <translation>Alle Notizen exportieren…</translation>
    </message>
    <message>
        <source>Organize by Content…</source>
        <translation>Nach Inhalt ordnen…</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste with Formatting</source>
        <translation>Mit Formatierung einfügen</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>Einfügen und Stil anpassen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Auto Format</source>
        <translation>Automatisch formatieren</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Bigger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>More Line Spacing</source>
        <translation>Mehr Zeilenabstand</translation>
    </message>
    <message>
        <source>Less Line Spacing</source>
        <translation>Weniger Zeilenabstand</translation>
    </message>
    <message>
        <source>Tab In</source>
        <translation>Einrücken</translation>
    </message>
    <message>
        <source>Tab Out</source>
        <translation>Ausrücken</translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>Checkbox List</source>
        <translation>Liste mit Kontrollkästchen</translation>
    </message>
    <message>
        <source>Show Fonts</source>
        <translation>Schriften einblenden</translation>
    </message>
    <message>
        <source>Show Colors</source>
        <translation>Farben einblenden</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Show / Hide Window</source>
        <translation>Fenster ein-/ausblenden</translation>
    </message>
    <message>
        <source>Notes List</source>
        <translation>Notizliste</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Shrink to Bubble</source>
        <translation>Zur Blase verkleinern</translation>
    </message>
    <message>
        <source>Pin on Top</source>
        <translation>Im Vordergrund halten</translation>
    </message>
    <message>
        <source>Solid / Glass</source>
        <translation>Deckend / Glas</translation>
    </message>
    <message>
        <source>Click-Through Mode</source>
        <translation>Durchklickmodus</translation>
    </message>
    <message>
        <source>More Opaque</source>
        <translation>Deckender</translation>
    </message>
    <message>
        <source>More Transparent</source>
        <translation>Transparenter</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Vorlesen</translation>
    </message>
    <message>
        <source>Stop Speaking</source>
        <translation>Vorlesen beenden</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>Diktieren</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoomen</translation>
    </message>
    <message>
        <source>Show / Hide Nimbral</source>
        <translation>Nimbral ein-/ausblenden</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Global shortcuts</source>
        <translation>Globale Tastenkürzel</translation>
    </message>
    <message>
        <source>Default text size: %1 pt</source>
        <translation>Standard-Textgröße: %1 pt</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Aussehen</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Deckend</translation>
    </message>
    <message>
        <source>Frosted</source>
        <translation>Milchglas</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>Window opacity</source>
        <translation>Deckkraft des Fensters</translation>
    </message>
    <message>
        <source>Background (100% = solid)</source>
        <translation>Hintergrund (100 % = deckend)</translation>
    </message>
    <message>
        <source>Frosted blur</source>
        <translation>Milchglas-Unschärfe</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Paper color</source>
        <translation>Papierfarbe</translation>
    </message>
    <message>
        <source>Icon and cursor color</source>
        <translation>Farbe von Symbolen und Schreibmarke</translation>
    </message>
    <message>
        <source>Smaller text</source>
        <translation>Kleinere Schrift</translation>
    </message>
    <message>
        <source>Larger text</source>
        <translation>Größere Schrift</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Reading speed</source>
        <translation>Lesegeschwindigkeit</translation>
    </message>
    <message>
        <source>In use by another program</source>
        <translation>Von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>This desktop gives programs no global shortcuts. Bind keys to “nimbral --toggle” and “nimbral --quick-note” in your desktop&apos;s keyboard settings.</source>
        <translation>Diese Arbeitsumgebung gewährt Programmen keine globalen Tastenkürzel. Legen Sie in den Tastatureinstellungen Ihrer Arbeitsumgebung Tasten für „nimbral --toggle“ und „nimbral --quick-note“ fest.</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Bei der Anmeldung öffnen</translation>
    </message>
    <message>
        <source>Nimbral starts hidden when you log in, so it opens instantly when you need it.</source>
        <translation>Nimbral startet bei der Anmeldung im Hintergrund und öffnet sich so sofort, wenn Sie es brauchen.</translation>
    </message>
    <message>
        <source>Focus on the open folder</source>
        <translation>Auf den geöffneten Ordner beschränken</translation>
    </message>
    <message>
        <source>When you open a folder, only it and its subfolders are shown. Go back to the parent to see its folders again, or click All Notes at the top of the sidebar to see everything.</source>
        <translation>Wenn Sie einen Ordner öffnen, werden nur er und seine Unterordner angezeigt. Gehen Sie zum übergeordneten Ordner zurück, um dessen Ordner wieder zu sehen, oder klicken Sie oben in der Seitenleiste auf „Alle Notizen“, um alles zu sehen.</translation>
    </message>
    <message>
        <source>Click-through</source>
        <translation>Durchklicken</translation>
    </message>
    <message>
        <source>Your clicks pass through the note to the app behind it, so you can read the note while working. A small button at the top turns it off, or press Ctrl+Alt+T.</source>
        <translation>Ihre Klicks gehen durch die Notiz hindurch an das Programm dahinter, sodass Sie die Notiz beim Arbeiten lesen können. Ein kleiner Knopf oben schaltet es aus, ebenso Strg+Alt+T.</translation>
    </message>
</context>
<context>
    <name>ShortcutRow</name>
    <message>
        <source>Show or hide window</source>
        <translation>Fenster ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Quick note</source>
        <translation>Schnellnotiz</translation>
    </message>
    <message>
        <source>Shrink to floating bubble</source>
        <translation>Zur schwebenden Blase verkleinern</translation>
    </message>
    <message>
        <source>Switch solid / glass</source>
        <translation>Zwischen deckend und Glas wechseln</translation>
    </message>
    <message>
        <source>Show or hide the sidebar</source>
        <translation>Seitenleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Pin on top</source>
        <translation>Im Vordergrund halten</translation>
    </message>
    <message>
        <source>Click-through mode</source>
        <translation>Durchklickmodus</translation>
    </message>
    <message>
        <source>More or less opaque, up to solid</source>
        <translation>Mehr oder weniger deckend, bis ganz deckend</translation>
    </message>
    <message>
        <source>Ctrl+Alt+↑ / ↓</source>
        <translation>Strg+Alt+↑ / ↓</translation>
    </message>
</context>
<context>
    <name>WindowModeNote</name>
    <message>
        <source>On Wayland the desktop decides which windows stay on top and on every workspace, so Pin on Top has no effect here. Click-through works as anywhere else.</source>
        <translation>Unter Wayland entscheidet die Arbeitsumgebung, welche Fenster im Vordergrund und auf jeder Arbeitsfläche bleiben; „Im Vordergrund halten“ wirkt hier daher nicht. Durchklicken funktioniert wie überall sonst.</translation>
    </message>
</context>
<context>
    <name>nimbral::AppDelegate</name>
    <message>
        <source>Your notes couldn&apos;t be saved: %1. Nimbral keeps trying; nothing is lost while it runs.</source>
        <translation>Ihre Notizen konnten nicht gespeichert werden: %1. Nimbral versucht es weiter; solange das Programm läuft, geht nichts verloren.</translation>
    </message>
    <message>
        <source>Your latest changes couldn&apos;t be saved.</source>
        <translation>Ihre letzten Änderungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>

If you quit now, they are lost.</source>
        <translation>

Wenn Sie Nimbral jetzt beenden, gehen sie verloren.</translation>
    </message>
    <message>
        <source>Quit anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Open “%1”</source>
        <translation>„%1“ öffnen</translation>
    </message>
    <message>
        <source>Open Nimbral</source>
        <translation>Nimbral öffnen</translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>This can&apos;t be undone.</source>
        <translation>Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>About Nimbral</source>
        <translation>Über Nimbral</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;p&gt;&lt;small&gt;Notes that float above your work.&lt;/small&gt;&lt;/p&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;p&gt;&lt;small&gt;Notizen, die über Ihrer Arbeit schweben.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Choose a Folder of Markdown or Text Files</source>
        <translation>Ordner mit Markdown- oder Textdateien wählen</translation>
    </message>
    <message>
        <source>Choose a Gnote or Tomboy Notes Folder</source>
        <translation>Notizordner von Gnote oder Tomboy wählen</translation>
    </message>
    <message>
        <source>Export All Notes To</source>
        <translation>Alle Notizen exportieren nach</translation>
    </message>
</context>
<context>
    <name>nimbral::BlockTextCoordinator</name>
    <message>
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
</context>
<context>
    <name>nimbral::BubbleView</name>
    <message>
        <source>Open Nimbral</source>
        <translation>Nimbral öffnen</translation>
    </message>
    <message>
        <source>Quick Note</source>
        <translation>Schnellnotiz</translation>
    </message>
    <message>
        <source>Quit Nimbral</source>
        <translation>Nimbral beenden</translation>
    </message>
</context>
<context>
    <name>nimbral::EditorBridge</name>
    <message>
        <source>Auto Format</source>
        <translation>Automatisch formatieren</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>Checkbox List</source>
        <translation>Liste mit Kontrollkästchen</translation>
    </message>
    <message>
        <source>Code Block</source>
        <translation>Codeblock</translation>
    </message>
    <message>
        <source>Insert Date</source>
        <translation>Datum einfügen</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Bigger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Ausrichten</translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation>Formatierung entfernen</translation>
    </message>
    <message>
        <source>Line Spacing</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>Indent</source>
        <translation>Einrücken</translation>
    </message>
    <message>
        <source>Outdent</source>
        <translation>Ausrücken</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Hervorheben</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
</context>
<context>
    <name>nimbral::FindBar</name>
    <message>
        <source>Find in Note</source>
        <translation>In Notiz suchen</translation>
    </message>
</context>
<context>
    <name>nimbral::NimbralTextView</name>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Auto Format Selection</source>
        <translation>Auswahl automatisch formatieren</translation>
    </message>
    <message>
        <source>Auto Format Note</source>
        <translation>Notiz automatisch formatieren</translation>
    </message>
    <message>
        <source>Paste with Formatting</source>
        <translation>Mit Formatierung einfügen</translation>
    </message>
</context>
<context>
    <name>nimbral::SessionEvents</name>
    <message>
        <source>Saving notes</source>
        <translation>Notizen werden gespeichert</translation>
    </message>
</context>
<context>
    <name>nimbral::SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>nimbral::WindowButtons</name>
    <message>
        <source>Shrink to bubble  Ctrl+Alt+H</source>
        <translation>Zur Blase verkleinern  Strg+Alt+H</translation>
    </message>
</context>
</TS>
