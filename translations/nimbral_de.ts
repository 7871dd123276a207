<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AccentColor</name>
    <message>
        <source>Text color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Notes Yellow</source>
        <translation>Notizgelb</translation>
    </message>
</context>
<context>
    <name>AddColumnButton</name>
    <message>
        <source>Add column</source>
        <translation>Spalte hinzufügen</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AppleNotesAlerts</name>
    <message>
        <source>Import from Apple Notes?</source>
        <translation>Aus Apple Notes importieren?</translation>
    </message>
    <message>
        <source>Nimbral copies your notes and folders into a folder called “Apple Notes”. Your Apple Notes are not changed. Notes you imported before are skipped.

</source>
        <translation>Nimbral kopiert Ihre Notizen und Ordner in einen Ordner namens „Apple Notes“. Ihre Apple Notes werden nicht verändert. Bereits importierte Notizen werden übersprungen.

</translation>
    </message>
    <message>
        <source>Choose the Notes database copied from your Mac: NoteStore.sqlite, with the NoteStore.sqlite-wal file beside it.</source>
        <translation>Wählen Sie die von Ihrem Mac kopierte Notizdatenbank: NoteStore.sqlite, mit der Datei NoteStore.sqlite-wal daneben.</translation>
    </message>
    <message>
        <source>macOS will ask if Nimbral may read Notes.</source>
        <translation>macOS fragt, ob Nimbral Notizen lesen darf.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import didn&apos;t work</source>
        <translation>Der Import hat nicht funktioniert</translation>
    </message>
    <message>
        <source>Imported %1 notes</source>
        <translation>%1 Notizen importiert</translation>
    </message>
    <message>
        <source>Nothing new to import</source>
        <translation>Nichts Neues zu importieren</translation>
    </message>
    <message>
        <source>They&apos;re in the “Apple Notes” folder, in the same folders as in Apple Notes.</source>
        <translation>Sie liegen im Ordner „Apple Notes“, in denselben Ordnern wie in Apple Notes.</translation>
    </message>
    <message>
        <source>%1 were imported before and were skipped.</source>
        <translation>%1 wurden bereits früher importiert und übersprungen.</translation>
    </message>
    <message>
        <source>%1 locked notes were skipped. Unlock them in Apple Notes to import them.</source>
        <translation>%1 gesperrte Notizen wurden übersprungen. Entsperren Sie sie in Apple Notes, um sie zu importieren.</translation>
    </message>
    <message>
        <source>Importing %1 of %2 notes…</source>
        <translation>%1 von %2 Notizen werden importiert…</translation>
    </message>
    <message>
        <source>Tip: open a big folder and choose Organize by Content to sort it into subfolders.</source>
        <translation>Tipp: Öffnen Sie einen großen Ordner und wählen Sie „Nach Inhalt ordnen“, um ihn in Unterordner zu sortieren.</translation>
    </message>
</context>
<context>
    <name>AppleNotesImport</name>
    <message>
        <source>Reading Apple Notes…</source>
        <translation>Apple Notes wird gelesen…</translation>
    </message>
</context>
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
    <name>AppleNotesImporter</name>
    <message>
        <source>Nimbral isn&apos;t allowed to read Apple Notes. Turn it on in System Settings › Privacy &amp; Security › Automation › Nimbral › Notes, then try again.</source>
        <translation>Nimbral darf Apple Notes nicht lesen. Schalten Sie es in den Systemeinstellungen › Datenschutz &amp; Sicherheit › Automation › Nimbral › Notizen ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read Apple Notes. </source>
        <translation>Apple Notes konnte nicht gelesen werden. </translation>
    </message>
    <message>
        <source>The notes came back in an unexpected format.</source>
        <translation>Die Notizen kamen in einem unerwarteten Format zurück.</translation>
    </message>
</context>
<context>
    <name>AudioFile</name>
    <message>
        <source>its format chunk is too short</source>
        <translation>ihr Format-Block ist zu kurz</translation>
    </message>
    <message>
        <source>it is not 16-bit PCM</source>
        <translation>sie ist kein 16-Bit-PCM</translation>
    </message>
    <message>
        <source>it has %1 channels</source>
        <translation>sie hat %1 Kanäle</translation>
    </message>
    <message>
        <source>its sample rate of %1 Hz is not usable</source>
        <translation>ihre Abtastrate von %1 Hz ist nicht verwendbar</translation>
    </message>
    <message>
        <source>its frame size does not match its format</source>
        <translation>ihre Rahmengröße passt nicht zu ihrem Format</translation>
    </message>
    <message>
        <source>it is not a WAV file</source>
        <translation>sie ist keine WAV-Datei</translation>
    </message>
    <message>
        <source>its samples come before their format</source>
        <translation>ihre Samples stehen vor ihrem Format</translation>
    </message>
    <message>
        <source>a chunk runs past the end of the file</source>
        <translation>ein Block reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>it holds no samples</source>
        <translation>sie enthält keine Samples</translation>
    </message>
</context>
<context>
    <name>AutostartEntry</name>
    <message>
        <source>Couldn&apos;t make the folder %1.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>Block</name>
    <message>
        <source>To Do</source>
        <translation>Zu erledigen</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Central Idea</source>
        <translation>Zentrale Idee</translation>
    </message>
</context>
<context>
    <name>BlockView</name>
    <message>
        <source>Block menu</source>
        <translation>Blockmenü</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>BoardCardView</name>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Write something…</source>
        <translation>Etwas schreiben…</translation>
    </message>
    <message>
        <source>Drag to move</source>
        <translation>Zum Verschieben ziehen</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Card text</source>
        <translation>Kartentext</translation>
    </message>
    <message>
        <source>Delete card</source>
        <translation>Karte löschen</translation>
    </message>
</context>
<context>
    <name>BoardColumnView</name>
    <message>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Column title</source>
        <translation>Spaltentitel</translation>
    </message>
    <message>
        <source>Add card</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>Clear cards</source>
        <translation>Karten leeren</translation>
    </message>
    <message>
        <source>Delete column</source>
        <translation>Spalte löschen</translation>
    </message>
    <message>
        <source>Column actions</source>
        <translation>Spaltenaktionen</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karten</translation>
    </message>
</context>
<context>
    <name>BoardEdits</name>
    <message>
        <source>New Column</source>
        <translation>Neue Spalte</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>Board columns</source>
        <translation>Board-Spalten</translation>
    </message>
</context>
<context>
    <name>ChecklistHeader</name>
    <message>
        <source>Hide completed</source>
        <translation>Erledigte ausblenden</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Alle Häkchen entfernen</translation>
    </message>
    <message>
        <source>Move completed to bottom</source>
        <translation>Erledigte nach unten verschieben</translation>
    </message>
    <message>
        <source>Remove completed</source>
        <translation>Erledigte entfernen</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>More checklist actions</source>
        <translation>Weitere Checklisten-Aktionen</translation>
    </message>
</context>
<context>
    <name>ChecklistRow</name>
    <message>
        <source>To do</source>
        <translation>Zu erledigen</translation>
    </message>
    <message>
        <source>Item text</source>
        <translation>Eintragstext</translation>
    </message>
    <message>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <source>not done</source>
        <translation>nicht erledigt</translation>
    </message>
    <message>
        <source>Drag to reorder</source>
        <translation>Zum Umsortieren ziehen</translation>
    </message>
    <message>
        <source>Delete item</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Eintrag</translation>
    </message>
</context>
<context>
    <name>ChecklistView</name>
    <message>
        <source>Add an item and press Return</source>
        <translation>Eintrag hinzufügen und Eingabetaste drücken</translation>
    </message>
    <message>
        <source>New item</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message>
        <source>Checklist items</source>
        <translation>Checklisten-Einträge</translation>
    </message>
</context>
<context>
    <name>ClickThroughPill</name>
    <message>
        <source>Click-through on</source>
        <translation>Durchklicken an</translation>
    </message>
    <message>
        <source>Click to turn off click-through</source>
        <translation>Klicken, um Durchklicken auszuschalten</translation>
    </message>
    <message>
        <source>Turn off click-through (Ctrl+Alt+T)</source>
        <translation>Durchklicken ausschalten (Strg+Alt+T)</translation>
    </message>
    <message>
        <source>Turn off click-through</source>
        <translation>Durchklicken ausschalten</translation>
    </message>
</context>
<context>
    <name>DateSectionTitles</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Previous 7 Days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Previous 30 Days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
</context>
<context>
    <name>DeleteFolderAlert</name>
    <message>
        <source>Delete the folder “%1”?</source>
        <translation>Den Ordner „%1“ löschen?</translation>
    </message>
    <message>
        <source>Its subfolders are removed too. The notes inside are kept</source>
        <translation>Seine Unterordner werden ebenfalls entfernt. Die Notizen darin bleiben erhalten</translation>
    </message>
    <message>
        <source> and moved to “%1”.</source>
        <translation> und werden nach „%1“ verschoben.</translation>
    </message>
    <message>
        <source>, outside any folder.</source>
        <translation>, außerhalb aller Ordner.</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DictationOverlay</name>
    <message>
        <source>Dictation</source>
        <translation>Diktat</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Hört zu…</translation>
    </message>
</context>
<context>
    <name>DocumentEditor</name>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>DrawingView</name>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Stift</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>Textmarker</translation>
    </message>
    <message>
        <source>Eraser (removes whole strokes)</source>
        <translation>Radierer (entfernt ganze Striche)</translation>
    </message>
    <message>
        <source>Other color</source>
        <translation>Andere Farbe</translation>
    </message>
    <message>
        <source>Stroke width</source>
        <translation>Strichstärke</translation>
    </message>
    <message>
        <source>Undo stroke</source>
        <translation>Strich rückgängig machen</translation>
    </message>
    <message>
        <source>Redo stroke</source>
        <translation>Strich wiederholen</translation>
    </message>
    <message>
        <source>Dot grid</source>
        <translation>Punktraster</translation>
    </message>
    <message>
        <source>Export as PNG</source>
        <translation>Als PNG exportieren</translation>
    </message>
    <message>
        <source>Clear drawing</source>
        <translation>Zeichnung leeren</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
</context>
<context>
    <name>EditorCommands</name>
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
        <source>Auto Format</source>
        <translation>Automatisch formatieren</translation>
    </message>
</context>
<context>
    <name>EditorToolbar</name>
    <message>
        <source>Checklist</source>
        <translation>Checkliste</translation>
    </message>
    <message>
        <source>Insert a checklist in this note (Ctrl+Shift+K)</source>
        <translation>Eine Checkliste in diese Notiz einfügen (Strg+Umschalt+K)</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Insert a board in this note (Ctrl+Shift+B)</source>
        <translation>Ein Board in diese Notiz einfügen (Strg+Umschalt+B)</translation>
    </message>
    <message>
        <source>Mind Map</source>
        <translation>Mindmap</translation>
    </message>
    <message>
        <source>Insert a mind map in this note (Ctrl+Shift+M)</source>
        <translation>Eine Mindmap in diese Notiz einfügen (Strg+Umschalt+M)</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Insert a drawing in this note (Ctrl+Shift+P)</source>
        <translation>Eine Zeichnung in diese Notiz einfügen (Strg+Umschalt+P)</translation>
    </message>
    <message>
        <source>Read aloud (Ctrl+Shift+R). Reads the selection if there is one.</source>
        <translation>Vorlesen (Strg+Umschalt+R). Liest die Auswahl, falls es eine gibt.</translation>
    </message>
    <message>
        <source>Stop reading</source>
        <translation>Vorlesen beenden</translation>
    </message>
    <message>
        <source>Dictate (Ctrl+Shift+D)</source>
        <translation>Diktieren (Strg+Umschalt+D)</translation>
    </message>
    <message>
        <source>Keep on top of other windows (Ctrl+Alt+P)</source>
        <translation>Vor anderen Fenstern halten (Strg+Alt+P)</translation>
    </message>
    <message>
        <source>Show or hide folders (Ctrl+Shift+F)</source>
        <translation>Ordner ein- oder ausblenden (Strg+Umschalt+F)</translation>
    </message>
    <message>
        <source>New note (Ctrl+N, or Ctrl+Alt+K from any app)</source>
        <translation>Neue Notiz (Strg+N, oder Strg+Alt+K aus jedem Programm)</translation>
    </message>
    <message>
        <source>Insert a checklist, board, mind map or drawing</source>
        <translation>Checkliste, Board, Mindmap oder Zeichnung einfügen</translation>
    </message>
    <message>
        <source>Text styles and formatting</source>
        <translation>Textstile und Formatierung</translation>
    </message>
    <message>
        <source>Make solid (Ctrl+Alt+G)</source>
        <translation>Deckend machen (Strg+Alt+G)</translation>
    </message>
    <message>
        <source>Transparency and look</source>
        <translation>Transparenz und Aussehen</translation>
    </message>
    <message>
        <source>Share (Mail, copy, open with…)</source>
        <translation>Teilen (E-Mail, kopieren, öffnen mit…)</translation>
    </message>
    <message>
        <source>Note actions</source>
        <translation>Notizaktionen</translation>
    </message>
    <message>
        <source>Search all notes</source>
        <translation>Alle Notizen durchsuchen</translation>
    </message>
    <message>
        <source>Back to see-through glass (Ctrl+Alt+G)</source>
        <translation>Zurück zu durchsichtigem Glas (Strg+Alt+G)</translation>
    </message>
</context>
<context>
    <name>EmptyStateView</name>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>Checkliste</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Mind Map</source>
        <translation>Mindmap</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Pick a note or start a new one</source>
        <translation>Wählen Sie eine Notiz oder beginnen Sie eine neue</translation>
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
</context>
<context>
    <name>FileRead</name>
    <message>
        <source>it does not exist</source>
        <translation>sie existiert nicht</translation>
    </message>
    <message>
        <source>it is a link, a folder or a device, not a file</source>
        <translation>sie ist ein Link, ein Ordner oder ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>it is too large to read</source>
        <translation>sie ist zu groß zum Lesen</translation>
    </message>
    <message>
        <source>it could not be read</source>
        <translation>sie konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>FolderHandle</name>
    <message>
        <source>it is a link, not a folder</source>
        <translation>das ist ein Link, kein Ordner</translation>
    </message>
</context>
<context>
    <name>FolderListModel</name>
    <message>
        <source>All Notes</source>
        <translation>Alle Notizen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Back to all folders</source>
        <translation>Zurück zu allen Ordnern</translation>
    </message>
    <message>
        <source>Back to %1</source>
        <translation>Zurück zu %1</translation>
    </message>
    <message>
        <source>All Folders</source>
        <translation>Alle Ordner</translation>
    </message>
</context>
<context>
    <name>FolderListView</name>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>New Note Here</source>
        <translation>Neue Notiz hier</translation>
    </message>
    <message>
        <source>New Subfolder</source>
        <translation>Neuer Unterordner</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Organize by Content…</source>
        <translation>Nach Inhalt ordnen…</translation>
    </message>
    <message>
        <source>Move to Top Level</source>
        <translation>Auf oberste Ebene verschieben</translation>
    </message>
    <message>
        <source>Delete Folder…</source>
        <translation>Ordner löschen…</translation>
    </message>
</context>
<context>
    <name>FolderRowDelegate</name>
    <message>
        <source>Folder name</source>
        <translation>Ordnername</translation>
    </message>
</context>
<context>
    <name>FoldersColumn</name>
    <message>
        <source>Make folders like Office or Personal, and folders inside them for clients or meetings. Drag notes onto a folder to move them.</source>
        <translation>Legen Sie Ordner wie Büro oder Privat an, und darin Ordner für Kunden oder Besprechungen. Ziehen Sie Notizen auf einen Ordner, um sie zu verschieben.</translation>
    </message>
    <message>
        <source>Import notes</source>
        <translation>Notizen importieren</translation>
    </message>
    <message>
        <source>From Apple Notes…</source>
        <translation>Aus Apple Notes…</translation>
    </message>
    <message>
        <source>Markdown Folder…</source>
        <translation>Markdown-Ordner…</translation>
    </message>
    <message>
        <source>From Gnote or Tomboy…</source>
        <translation>Aus Gnote oder Tomboy…</translation>
    </message>
    <message>
        <source>New folder in the open folder (Ctrl+Shift+N)</source>
        <translation>Neuer Ordner im geöffneten Ordner (Strg+Umschalt+N)</translation>
    </message>
</context>
<context>
    <name>FormatPanel</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Subheading</source>
        <translation>Zwischenüberschrift</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Fließtext</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Fett (Strg+B)</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Kursiv (Strg+I)</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Unterstrichen (Strg+U)</translation>
    </message>
    <message>
        <source>Strikethrough (Ctrl+Shift+X)</source>
        <translation>Durchgestrichen (Strg+Umschalt+X)</translation>
    </message>
    <message>
        <source>Smaller (Ctrl+-)</source>
        <translation>Kleiner (Strg+-)</translation>
    </message>
    <message>
        <source>Bigger (Ctrl+=)</source>
        <translation>Größer (Strg+=)</translation>
    </message>
    <message>
        <source>Bulleted list (Ctrl+Shift+L)</source>
        <translation>Aufzählung (Strg+Umschalt+L)</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>Checkbox list</source>
        <translation>Liste mit Kontrollkästchen</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Tab out (Ctrl+[)</source>
        <translation>Ausrücken (Strg+[)</translation>
    </message>
    <message>
        <source>Tab in (Ctrl+])</source>
        <translation>Einrücken (Strg+])</translation>
    </message>
    <message>
        <source>Less space between lines</source>
        <translation>Weniger Abstand zwischen Zeilen</translation>
    </message>
    <message>
        <source>More space between lines</source>
        <translation>Mehr Abstand zwischen Zeilen</translation>
    </message>
    <message>
        <source>Insert date</source>
        <translation>Datum einfügen</translation>
    </message>
    <message>
        <source>Insert divider</source>
        <translation>Trennlinie einfügen</translation>
    </message>
    <message>
        <source>Clear formatting</source>
        <translation>Formatierung entfernen</translation>
    </message>
    <message>
        <source>Text styles and formatting</source>
        <translation>Textstile und Formatierung</translation>
    </message>
    <message>
        <source>Styles headings, lists, checkboxes and code by what the text looks like (Ctrl+Shift+A). Formats the selected lines, or the whole note.</source>
        <translation>Formatiert Überschriften, Listen, Kontrollkästchen und Code danach, wie der Text aussieht (Strg+Umschalt+A). Formatiert die ausgewählten Zeilen oder die ganze Notiz.</translation>
    </message>
    <message>
        <source>Auto Format</source>
        <translation>Automatisch formatieren</translation>
    </message>
</context>
<context>
    <name>GnoteNote</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>not a note file</source>
        <translation>keine Notizdatei</translation>
    </message>
    <message>
        <source>the note has no content</source>
        <translation>die Notiz hat keinen Inhalt</translation>
    </message>
</context>
<context>
    <name>LanguageModelTexts</name>
    <message>
        <source>No local language model is running. Start llama-server or Ollama to organize notes.</source>
        <translation>Es läuft kein lokales Sprachmodell. Starten Sie llama-server oder Ollama, um Notizen zu ordnen.</translation>
    </message>
    <message>
        <source>The local language model server has no model loaded.</source>
        <translation>Der lokale Sprachmodell-Server hat kein Modell geladen.</translation>
    </message>
    <message>
        <source>The local language model is still loading. Try again in a few minutes.</source>
        <translation>Das lokale Sprachmodell wird noch geladen. Versuchen Sie es in einigen Minuten erneut.</translation>
    </message>
    <message>
        <source>The local language model isn&apos;t available right now.</source>
        <translation>Das lokale Sprachmodell ist gerade nicht verfügbar.</translation>
    </message>
    <message>
        <source>Your local language model does this on your computer, so your notes never leave it.</source>
        <translation>Ihr lokales Sprachmodell erledigt das auf Ihrem Computer, Ihre Notizen verlassen ihn also nie.</translation>
    </message>
    <message>
        <source>The language model at %1 does this, so your notes are sent there.</source>
        <translation>Das Sprachmodell unter %1 erledigt das, Ihre Notizen werden also dorthin gesendet.</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>Usage: nimbral [option]

Without an option Nimbral starts its window, or brings forward the one already running on
the same data folder (one program runs per data folder; a later start waits for it).

Window options (handed to a running Nimbral when there is one):
  --toggle              show the window, or hide it when it is in front
  --quick-note          add a text note and show the window
  --login-launch        start in the background, as the desktop&apos;s autostart does

Other modes (each ends the program when done):
  --export-icon PATH    write the application icon as a 1024 x 1024 PNG to PATH
  --export-apple-notes PATH
                        print the notes of a Notes database copied from a Mac
                        (NoteStore.sqlite or its folder) for the import
  --export-markdown DIR write every note as Markdown into a folder tree under DIR
  --import PATH         import a folder of Markdown or text files, a Gnote or Tomboy
                        notes folder, or a Notes database copied from a Mac (handed
                        to a running Nimbral when there is one)
  --self-test           run the built-in checks; prints &quot;self-test ok&quot; when all pass
  --organize-demo       sort ten sample notes with the local language model
  --help                print this text
  --version             print the version

Environment: NIMBRAL_DATA names the data folder; NIMBRAL_CLOUD the synced folder;
NIMBRAL_LLM_URL the local language model server; NIMBRAL_LLM_KEY goes only over https, or to
a server on this computer named in NIMBRAL_LLM_URL.
</source>
        <extracomment>The option names and the environment variables stay as they are: they are typed.</extracomment>
        <translation>Aufruf: nimbral [Option]

Ohne Option öffnet Nimbral sein Fenster oder holt das Fenster nach vorn, das bereits für
denselben Datenordner läuft (je Datenordner läuft ein Programm; ein späterer Start wartet darauf).

Fensteroptionen (werden an ein laufendes Nimbral übergeben, falls eines läuft):
  --toggle              das Fenster zeigen oder, wenn es vorn ist, ausblenden
  --quick-note          eine Textnotiz hinzufügen und das Fenster zeigen
  --login-launch        im Hintergrund starten, wie es der automatische Start der
                        Arbeitsumgebung tut

Weitere Modi (jeder beendet das Programm, wenn er fertig ist):
  --export-icon PFAD    das Programmsymbol als PNG mit 1024 × 1024 Pixeln nach PFAD schreiben
  --export-apple-notes PFAD
                        die Notizen einer von einem Mac kopierten Notizdatenbank
                        (NoteStore.sqlite oder ihr Ordner) für den Import ausgeben
  --export-markdown ORDNER
                        jede Notiz als Markdown in einen Ordnerbaum unter ORDNER schreiben
  --import PFAD         einen Ordner mit Markdown- oder Textdateien, einen Notizordner von
                        Gnote oder Tomboy oder eine von einem Mac kopierte Notizdatenbank
                        importieren (wird an ein laufendes Nimbral übergeben, falls eines läuft)
  --self-test           die eingebauten Prüfungen ausführen; gibt „self-test ok“ aus, wenn
                        alle bestehen
  --organize-demo       zehn Beispielnotizen mit dem lokalen Sprachmodell sortieren
  --help                diesen Text ausgeben
  --version             die Version ausgeben

Umgebung: NIMBRAL_DATA nennt den Datenordner, NIMBRAL_CLOUD den synchronisierten Ordner,
NIMBRAL_LLM_URL den Server des lokalen Sprachmodells; NIMBRAL_LLM_KEY wird nur über https
gesendet oder an einen Server auf diesem Computer, der in NIMBRAL_LLM_URL steht.
</translation>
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
    <name>LibraryCommandLine</name>
    <message>
        <source>Handed %1 to the running Nimbral, which shows its report.</source>
        <translation>%1 wurde an das laufende Nimbral übergeben, das seinen Bericht anzeigt.</translation>
    </message>
    <message>
        <source>Nimbral is running but could not be reached; nothing was done with %1.</source>
        <translation>Nimbral läuft, ist aber nicht erreichbar; mit %1 wurde nichts gemacht.</translation>
    </message>
</context>
<context>
    <name>LibraryExport</name>
    <message>
        <source>Exported %1 notes in %2 folders to %3.</source>
        <translation>%1 Notizen in %2 Ordnern nach %3 exportiert.</translation>
    </message>
    <message>
        <source>
Could not write:
</source>
        <translation>
Nicht geschrieben werden konnte:
</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation>%1: der Ordner kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>LibraryImport</name>
    <message>
        <source>%1 holds no notes.</source>
        <translation>%1 enthält keine Notizen.</translation>
    </message>
    <message>
        <source>No note in %1 could be read:
%2</source>
        <translation>Keine Notiz in %1 konnte gelesen werden:
%2</translation>
    </message>
    <message>
        <source>Reading notes…</source>
        <translation>Notizen werden gelesen…</translation>
    </message>
</context>
<context>
    <name>LibraryImportAlerts</name>
    <message>
        <source>Imported %1 notes</source>
        <translation>%1 Notizen importiert</translation>
    </message>
    <message>
        <source>Nothing new to import</source>
        <translation>Nichts Neues zu importieren</translation>
    </message>
    <message>
        <source>%1 were imported before and were skipped.</source>
        <translation>%1 wurden bereits früher importiert und übersprungen.</translation>
    </message>
    <message>
        <source>These files could not be read:
</source>
        <translation>Diese Dateien konnten nicht gelesen werden:
</translation>
    </message>
    <message>
        <source>%1 is not a folder of notes or a Notes database.</source>
        <translation>%1 ist weder ein Notizordner noch eine Notizdatenbank.</translation>
    </message>
</context>
<context>
    <name>LibraryMarkdown</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>LinkOpener</name>
    <message>
        <source>Open “%1”?</source>
        <translation>„%1“ öffnen?</translation>
    </message>
    <message>
        <source>This link is not a web or mail address. Open it only if you trust the note it came from.</source>
        <translation>Dieser Link ist keine Web- oder E-Mail-Adresse. Öffnen Sie ihn nur, wenn Sie der Notiz vertrauen, aus der er stammt.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>“%1” can&apos;t be opened from a note.</source>
        <translation>„%1“ kann nicht aus einer Notiz geöffnet werden.</translation>
    </message>
    <message>
        <source>It is a program or a launcher, and a link never starts one. If you trust it, open it from your file manager.</source>
        <translation>Es ist ein Programm oder ein Starter, und ein Link startet so etwas nie. Wenn Sie ihm vertrauen, öffnen Sie es aus Ihrer Dateiverwaltung.</translation>
    </message>
</context>
<context>
    <name>MassDeletionAlert</name>
    <message>
        <source>Delete %1 of your %2 notes?</source>
        <translation>%1 Ihrer %2 Notizen löschen?</translation>
    </message>
    <message>
        <source>Your synced folder no longer holds them: another computer deleted them, or its files were damaged. If you keep them, they are saved back to the synced folder.</source>
        <translation>Ihr synchronisierter Ordner enthält sie nicht mehr: Ein anderer Computer hat sie gelöscht, oder seine Dateien wurden beschädigt. Wenn Sie sie behalten, werden sie wieder im synchronisierten Ordner gespeichert.</translation>
    </message>
    <message>
        <source>Keep them</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Delete them here too</source>
        <translation>Auch hier löschen</translation>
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
    <name>MicrophoneCapture</name>
    <message>
        <source>No error.</source>
        <translation>Kein Fehler.</translation>
    </message>
    <message>
        <source>The audio device could not be opened.</source>
        <translation>Das Audiogerät konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Reading from the audio device failed.</source>
        <translation>Das Lesen vom Audiogerät ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The audio device stopped delivering audio.</source>
        <translation>Das Audiogerät liefert keinen Ton mehr.</translation>
    </message>
    <message>
        <source>The audio device is not usable.</source>
        <translation>Das Audiogerät ist nicht verwendbar.</translation>
    </message>
    <message>
        <source>Unknown audio error.</source>
        <translation>Unbekannter Audiofehler.</translation>
    </message>
</context>
<context>
    <name>MindMapCanvas</name>
    <message>
        <source>New idea</source>
        <translation>Neue Idee</translation>
    </message>
    <message>
        <source>Mind map</source>
        <translation>Mindmap</translation>
    </message>
    <message>
        <source>Idea text</source>
        <translation>Ideentext</translation>
    </message>
    <message>
        <source>Idea</source>
        <translation>Idee</translation>
    </message>
    <message>
        <source>Add Child</source>
        <translation>Unteridee hinzufügen</translation>
    </message>
    <message>
        <source>Add Sibling</source>
        <translation>Nebenidee hinzufügen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Delete Branch</source>
        <translation>Zweig löschen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Recenter</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>Fit Map</source>
        <translation>Karte einpassen</translation>
    </message>
</context>
<context>
    <name>MindMapPainter</name>
    <message>
        <source>Idea</source>
        <translation>Idee</translation>
    </message>
</context>
<context>
    <name>MindMapView</name>
    <message>
        <source>Add child idea to the selected node</source>
        <translation>Unteridee zum ausgewählten Knoten hinzufügen</translation>
    </message>
    <message>
        <source>Add sibling idea</source>
        <translation>Nebenidee hinzufügen</translation>
    </message>
    <message>
        <source>Rename selected (or double-click a node)</source>
        <translation>Auswahl umbenennen (oder Knoten doppelklicken)</translation>
    </message>
    <message>
        <source>Color of the selected branch</source>
        <translation>Farbe des ausgewählten Zweigs</translation>
    </message>
    <message>
        <source>Delete selected idea and its branch</source>
        <translation>Ausgewählte Idee und ihren Zweig löschen</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Recenter</source>
        <translation>Zentrieren</translation>
    </message>
</context>
<context>
    <name>Note</name>
    <message>
        <source>Checklist</source>
        <translation>Checkliste</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Mind Map</source>
        <translation>Mindmap</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Skizze</translation>
    </message>
    <message>
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Empty drawing</source>
        <translation>Leere Zeichnung</translation>
    </message>
    <message numerus="yes">
        <source>Drawing with %n strokes</source>
        <translation>
            <numerusform>Zeichnung mit %n Strich</numerusform>
            <numerusform>Zeichnung mit %n Strichen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NoteActions</name>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>Reiner Text (*.txt)</translation>
    </message>
    <message>
        <source>Rich text (*.rtf)</source>
        <translation>Formatierter Text (*.rtf)</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <translation>„%1“ löschen?</translation>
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
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>NoteEditor</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
</context>
<context>
    <name>NoteListing</name>
    <message>
        <source>Pinned</source>
        <translation>Angeheftet</translation>
    </message>
</context>
<context>
    <name>NoteMarkdown</name>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
</context>
<context>
    <name>NoteMenu</name>
    <message>
        <source>Unpin</source>
        <translation>Nicht mehr anheften</translation>
    </message>
    <message>
        <source>Pin to Top</source>
        <translation>Oben anheften</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <translation>In Ordner verschieben</translation>
    </message>
    <message>
        <source>No Folder</source>
        <translation>Kein Ordner</translation>
    </message>
    <message>
        <source>Copy as Text</source>
        <translation>Als Text kopieren</translation>
    </message>
    <message>
        <source>Export as Text…</source>
        <translation>Als Text exportieren…</translation>
    </message>
    <message>
        <source>Export as RTF…</source>
        <translation>Als RTF exportieren…</translation>
    </message>
    <message>
        <source>Export as Markdown…</source>
        <translation>Als Markdown exportieren…</translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation>Löschen…</translation>
    </message>
</context>
<context>
    <name>NoteRow</name>
    <message>
        <source>No additional text</source>
        <translation>Kein weiterer Text</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 Notiz</translation>
    </message>
    <message>
        <source>%1 notes</source>
        <translation>%1 Notizen</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
</context>
<context>
    <name>NoteStore</name>
    <message>
        <source>All Notes</source>
        <translation>Alle Notizen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>%1 copy</source>
        <translation>%1 Kopie</translation>
    </message>
</context>
<context>
    <name>NoteVersions</name>
    <message>
        <source>the folder could not be made</source>
        <translation>der Ordner konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>NotesDatabase</name>
    <message>
        <source>This file isn&apos;t a Notes database.</source>
        <translation>Diese Datei ist keine Notizdatenbank.</translation>
    </message>
    <message>
        <source>This Notes database is damaged.</source>
        <translation>Diese Notizdatenbank ist beschädigt.</translation>
    </message>
    <message>
        <source>This Notes database comes from a version of Notes that Nimbral can&apos;t read.</source>
        <translation>Diese Notizdatenbank stammt aus einer Version von Notizen, die Nimbral nicht lesen kann.</translation>
    </message>
    <message>
        <source>There&apos;s no Notes database at “%1”.</source>
        <translation>Unter „%1“ gibt es keine Notizdatenbank.</translation>
    </message>
    <message>
        <source>Couldn&apos;t copy the Notes database to read it.</source>
        <translation>Die Notizdatenbank konnte zum Lesen nicht kopiert werden.</translation>
    </message>
</context>
<context>
    <name>NotesListColumn</name>
    <message>
        <source>Organize by content: sort these notes into subfolders</source>
        <translation>Nach Inhalt ordnen: diese Notizen in Unterordner sortieren</translation>
    </message>
    <message>
        <source>Organize by content</source>
        <translation>Nach Inhalt ordnen</translation>
    </message>
    <message>
        <source>No Notes</source>
        <translation>Keine Notizen</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
</context>
<context>
    <name>NotesListView</name>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
<context>
    <name>OrganizeScope</name>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>OrganizeSheet</name>
    <message>
        <source>There need to be at least 2 notes directly in this folder.</source>
        <translation>Direkt in diesem Ordner müssen mindestens 2 Notizen liegen.</translation>
    </message>
    <message>
        <source>Organize by Content</source>
        <translation>Nach Inhalt ordnen</translation>
    </message>
    <message>
        <source>Sorts the %1 notes in “%2” into subfolders by what they&apos;re about. %3</source>
        <translation>Sortiert die %1 Notizen in „%2“ nach ihrem Inhalt in Unterordner. %3</translation>
    </message>
    <message>
        <source>How to group them (optional), e.g. by client or project</source>
        <translation>Wie sie gruppiert werden sollen (optional), z. B. nach Kunde oder Projekt</translation>
    </message>
    <message>
        <source>Couldn&apos;t find a way to group these notes. Try again, or describe how to group them.</source>
        <translation>Für diese Notizen wurde keine Gruppierung gefunden. Versuchen Sie es erneut oder beschreiben Sie, wie sie gruppiert werden sollen.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Organize</source>
        <translation>Ordnen</translation>
    </message>
    <message>
        <source>Moved %1 notes into %2 folders inside “%3”.</source>
        <translation>%1 Notizen in %2 Ordner in „%3“ verschoben.</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source>Up to %1 folders</source>
        <translation>Bis zu %1 Ordner</translation>
    </message>
    <message>
        <source>%1 notes didn&apos;t fit a folder and will stay where they are.</source>
        <translation>%1 Notizen passten in keinen Ordner und bleiben, wo sie sind.</translation>
    </message>
</context>
<context>
    <name>Organizer</name>
    <message>
        <source>%1 %2 of %3…</source>
        <translation>%1: %2 von %3…</translation>
    </message>
    <message>
        <source>Reading notes</source>
        <translation>Notizen werden gelesen</translation>
    </message>
    <message>
        <source>Choosing folders…</source>
        <translation>Ordner werden gewählt…</translation>
    </message>
    <message>
        <source>Sorting topics</source>
        <translation>Themen werden sortiert</translation>
    </message>
</context>
<context>
    <name>Palette</name>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
</context>
<context>
    <name>Pasteboard</name>
    <message>
        <source>Pasted Graphic</source>
        <translation>Eingefügte Grafik</translation>
    </message>
    <message>
        <source>Pasted</source>
        <translation>Eingefügt</translation>
    </message>
</context>
<context>
    <name>ResizeHandle</name>
    <message>
        <source>Drag to resize</source>
        <translation>Zum Ändern der Größe ziehen</translation>
    </message>
</context>
<context>
    <name>RichTextEditor</name>
    <message>
        <source>Attachment</source>
        <translation>Anhang</translation>
    </message>
</context>
<context>
    <name>RootView</name>
    <message>
        <source>Working</source>
        <translation>In Arbeit</translation>
    </message>
</context>
<context>
    <name>SearchField</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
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
    <name>ShareMenu</name>
    <message>
        <source>Mail…</source>
        <translation>E-Mail…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Open with Default Application</source>
        <translation>Mit Standardprogramm öffnen</translation>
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
    <name>Sketch</name>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>SpeakableText</name>
    <message>
        <source>To do: </source>
        <translation>Zu erledigen: </translation>
    </message>
    <message>
        <source>Done: </source>
        <translation>Erledigt: </translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
</context>
<context>
    <name>SpeechAlert</name>
    <message>
        <source>Speech</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SpeechTexts</name>
    <message>
        <source>Speech recognition isn&apos;t available right now. Install the pocketsphinx-en-us package.</source>
        <translation>Spracherkennung ist gerade nicht verfügbar. Installieren Sie das Paket pocketsphinx-en-us.</translation>
    </message>
    <message>
        <source>No microphone input was found.</source>
        <translation>Es wurde kein Mikrofoneingang gefunden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the microphone: </source>
        <translation>Das Mikrofon konnte nicht gestartet werden: </translation>
    </message>
</context>
<context>
    <name>SphinxDecoder</name>
    <message>
        <source>no US English model in %1</source>
        <translation>kein Modell für US-Englisch in %1</translation>
    </message>
    <message>
        <source>the recogniser&apos;s settings were refused</source>
        <translation>die Einstellungen der Erkennung wurden abgelehnt</translation>
    </message>
    <message>
        <source>the model in %1 could not be loaded</source>
        <translation>das Modell in %1 konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>StatusInfo</name>
    <message>
        <source>%1 words · %2 characters</source>
        <translation>%1 Wörter · %2 Zeichen</translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation>%1 von %2 erledigt</translation>
    </message>
    <message>
        <source>%1 columns · %2 cards</source>
        <translation>%1 Spalten · %2 Karten</translation>
    </message>
    <message>
        <source>%1 ideas · double-click to edit, drag to move</source>
        <translation>%1 Ideen · Doppelklick zum Bearbeiten, Ziehen zum Verschieben</translation>
    </message>
    <message>
        <source>%1 strokes</source>
        <translation>%1 Striche</translation>
    </message>
    <message>
        <source>now</source>
        <translation>gerade eben</translation>
    </message>
    <message>
        <source>1 minute ago</source>
        <translation>vor 1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes ago</source>
        <translation>vor %1 Minuten</translation>
    </message>
    <message>
        <source>1 hour ago</source>
        <translation>vor 1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation>vor %1 Stunden</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>gestern</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>vor %1 Tagen</translation>
    </message>
    <message>
        <source>last week</source>
        <translation>letzte Woche</translation>
    </message>
    <message>
        <source>%1 weeks ago</source>
        <translation>vor %1 Wochen</translation>
    </message>
    <message>
        <source>last month</source>
        <translation>letzten Monat</translation>
    </message>
    <message>
        <source>%1 months ago</source>
        <translation>vor %1 Monaten</translation>
    </message>
    <message>
        <source>last year</source>
        <translation>letztes Jahr</translation>
    </message>
    <message>
        <source>%1 years ago</source>
        <translation>vor %1 Jahren</translation>
    </message>
    <message>
        <source>Edited %1</source>
        <translation>Zuletzt bearbeitet: %1</translation>
    </message>
</context>
<context>
    <name>SyncTexts</name>
    <message>
        <source>Set up a synced folder first: Nextcloud, Dropbox or Syncthing in your home folder, or set NIMBRAL_CLOUD.</source>
        <translation>Richten Sie zuerst einen synchronisierten Ordner ein: Nextcloud, Dropbox oder Syncthing in Ihrem persönlichen Ordner, oder setzen Sie NIMBRAL_CLOUD.</translation>
    </message>
    <message>
        <source>Couldn&apos;t make the Nimbral folder in your synced folder. </source>
        <translation>Der Nimbral-Ordner konnte in Ihrem synchronisierten Ordner nicht angelegt werden. </translation>
    </message>
    <message>
        <source>%1 in your synced folder can&apos;t be read (%2); they are saved there once it reads again</source>
        <translation>%1 in Ihrem synchronisierten Ordner kann nicht gelesen werden (%2); dort wird gespeichert, sobald wieder gelesen werden kann</translation>
    </message>
    <message>
        <source>the Nimbral folder</source>
        <translation>der Nimbral-Ordner</translation>
    </message>
    <message>
        <source>Sync through your cloud folder</source>
        <translation>Über Ihren Cloud-Ordner synchronisieren</translation>
    </message>
    <message>
        <source>Keeps your notes in the Nimbral folder of your synced folder (Nextcloud, Dropbox, Syncthing), so every computer that syncs it has the same notes. Changes show up within a few seconds of the folder syncing.</source>
        <translation>Legt Ihre Notizen im Nimbral-Ordner Ihres synchronisierten Ordners ab (Nextcloud, Dropbox, Syncthing), sodass jeder Computer, der ihn synchronisiert, dieselben Notizen hat. Änderungen erscheinen wenige Sekunden, nachdem der Ordner synchronisiert wurde.</translation>
    </message>
</context>
<context>
    <name>TextColorSection</name>
    <message>
        <source>Default text color</source>
        <translation>Standardtextfarbe</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Yellow highlight</source>
        <translation>Gelb hervorheben</translation>
    </message>
    <message>
        <source>Green highlight</source>
        <translation>Grün hervorheben</translation>
    </message>
    <message>
        <source>Blue highlight</source>
        <translation>Blau hervorheben</translation>
    </message>
    <message>
        <source>Pink highlight</source>
        <translation>Rosa hervorheben</translation>
    </message>
    <message>
        <source>Orange highlight</source>
        <translation>Orange hervorheben</translation>
    </message>
    <message>
        <source>Purple highlight</source>
        <translation>Lila hervorheben</translation>
    </message>
    <message>
        <source>Text color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Hervorheben</translation>
    </message>
    <message>
        <source>Remove highlight</source>
        <translation>Hervorhebung entfernen</translation>
    </message>
</context>
<context>
    <name>TrafficLightButton</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <source>Shrink to bubble</source>
        <translation>Zur Blase verkleinern</translation>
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
    <name>WindowTint</name>
    <message>
        <source>Graphite</source>
        <translation>Graphit</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Sticky</source>
        <translation>Haftnotiz</translation>
    </message>
    <message>
        <source>Mint</source>
        <translation>Minze</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>Himmel</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosé</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>nimbral: unknown option %1 ignored</source>
        <translation>nimbral: unbekannte Option %1 ignoriert</translation>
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
    <name>nimbral::SlashMenu</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Subheading</source>
        <translation>Zwischenüberschrift</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>Checkbox</source>
        <translation>Kontrollkästchen</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>Checkliste</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Mind map</source>
        <translation>Mindmap</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Divider</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Auto Format</source>
        <translation>Automatisch formatieren</translation>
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
