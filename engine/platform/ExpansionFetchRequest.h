#pragma once
#include "engine/core/AsyncOperation.h"

namespace eng {

// The answer to ExpansionFiles::Fetch, delivered on a later frame; awaitable by routines.
// Started means the platform's download flow is running: the files themselves show up in
// the expansion folder when it ends. Any other answer completes as failed.
class ExpansionFetchRequest : public AsyncOperation {
public:
    enum class Result {
        Pending,       // no answer yet
        Started,       // the platform's download flow is running
        NotAvailable,  // there is no downloader on this device (the desktop)
        Failed,        // the downloader could not start its flow
    };

    Result result() const { return result_; }

    // For the expansion-file service.
    void Finish(Result result) {
        if (isDone()) return;
        result_ = result;
        Complete(result != Result::Started);
    }

private:
    Result result_ = Result::Pending;
};

}  // namespace eng
