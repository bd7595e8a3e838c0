// The program's entry point: the toolkit started around the one CWinApp.
#include "platform/WinApp.h"
#include "startup/common/DriverWarmUp.h"
#include "startup/linux/ToolkitStart.h"

int main(int argc, char** argv) {
    CToolkitStart toolkit(argc, argv);
    if (!toolkit.Started())
        return toolkit.Status();
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetFilesToOpen(toolkit.Pictures());
    // From here the toolkit loads no more of its own, and the driver can load
    // alongside the window's building.
    const CDriverWarmUp driver;
    // False: the work is done (the main window ran modally and has closed).
    return app->InitInstance() ? toolkit.Run() : 0;
}
