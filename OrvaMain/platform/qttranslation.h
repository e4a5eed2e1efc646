#pragma once

class QTranslator;

// Puts Qt's own texts (the folder and file dialogs' buttons and labels, the context menus of
// text fields) in simplified Chinese, as the pages are: Debian ships them apart from Qt, in
// qttranslations5-l10n. False, with a log line, when they are not there; the dialogs then speak
// English. `translator` must outlive the application's use of it.
bool installQtTranslation(QTranslator &translator);
