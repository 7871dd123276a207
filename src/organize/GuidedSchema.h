#pragma once

#include <QByteArray>
#include <QString>

namespace nimbral {

// A JSON schema the model's answer must follow, with the name the request gives it.
struct GuidedSchema {
    QString name;
    QByteArray json;
};

} // namespace nimbral
