#pragma once

#include <QString>

namespace nimbral {

// Why a request to the language model gave no usable answer. Thrown by the client and the organizer.
struct LanguageModelFailure {
    enum class Kind {
        noServer,  // nothing listens at the address
        noModel,   // the server offers no model
        loading,   // the server is still loading its model
        timedOut,  // no answer within the time bound
        cancelled, // the run was stopped
        unfit,     // the answer does not fit what was asked
        other,
    };

    Kind kind;
    QString detail; // for the system log; never holds the key
};

} // namespace nimbral
