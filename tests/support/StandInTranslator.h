#pragma once

#include <QCoreApplication>
#include <QTranslator>
#include <cstring>

namespace nimbral::test {

// A few translated texts installed on the application while it lives: what a user of another
// language sees, without a built translation file.
class StandInTranslator : public QTranslator {
public:
    struct Text {
        const char* context;
        const char* source;
        QString translation;
    };

    explicit StandInTranslator(QList<Text> texts)
        : m_texts(std::move(texts)) {
        QCoreApplication::installTranslator(this);
    }
    ~StandInTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        for (const Text& text : m_texts)
            if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, source) == 0)
                return text.translation;
        return {};
    }

private:
    QList<Text> m_texts;
};

} // namespace nimbral::test
