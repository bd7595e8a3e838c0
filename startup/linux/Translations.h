// The toolkit's own texts (the open dialog, the message box's buttons, the
// window menu) in the user's language, from the system's Qt translations.
// The program's own texts are not translated: they stay exactly as they are.
#pragma once

// Once the application object exists; without a translation for the
// language, the toolkit's texts stay English.
void InstallToolkitTranslations();
