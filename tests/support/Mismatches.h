// A picture check that fails saves what was shown and what was expected, so
// that the failure can be looked at.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// Whether a mismatch saves its two pictures: a check that is tried again and
// again until it holds saves only on its last try.
inline bool& SaveMismatches() {
    static bool save = true;
    return save;
}

// Saves what was shown and what was expected beside each other, as PNG files
// named after the test, in "mismatches" under the test's folder; says where.
inline std::string SaveMismatch(const QImage& shown, const QImage& expected) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    static int count = 0;
    // Parameterised tests' names hold slashes.
    const QString name = QStringLiteral("%1.%2-%3")
                             .arg(QString::fromUtf8(test ? test->test_suite_name() : "none"),
                                  QString::fromUtf8(test ? test->name() : "none"))
                             .arg(++count)
                             .replace(u'/', u'_');
    const QString stem = QDir::current().absoluteFilePath(QStringLiteral("mismatches/") + name);
    QDir().mkpath(QFileInfo(stem).absolutePath());
    shown.save(stem + QStringLiteral("-shown.png"));
    expected.save(stem + QStringLiteral("-expected.png"));
    return "saved as " + stem.toStdString() + "-shown.png and -expected.png";
}
