// Quintara: the program is the shell library; this file only starts it.

#include <QApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("Quintara");
    QCoreApplication::setOrganizationName("Quintara");
    return 0;
}
