#include "ui/bintool_app.h"

int main(int argc, char** argv) {
    return bintool::ui::CBinToolApp().InitInstance(argc, argv);
}
