#include "app/run_progress.h"

namespace qm {

void RunProgress::BeginRemoval(std::size_t number) {
  offset_ = share_ * static_cast<float>(number - 1);
  filesOfStages_ = filesOfStage_ = 0;
  bytesOfStages_ = bytesOfStage_ = 0;
}

void RunProgress::EndRemoval(std::size_t files, std::uint64_t bytes) {
  filesBefore_ += files;
  bytesBefore_ += bytes;
}

void RunProgress::SetProgressMax(float value) {
  share_ = value;
  windows_.SetProgressMax(value * static_cast<float>(removals_));
}

void RunProgress::SetProgressValue(float value) {
  windows_.SetProgressValue(offset_ + value);
}

// A stage's files count from its status on: what the stage before moved is the removal's.
void RunProgress::SetStatusText(const std::string& text) {
  filesOfStages_ += filesOfStage_;
  bytesOfStages_ += bytesOfStage_;
  filesOfStage_ = 0;
  bytesOfStage_ = 0;
  windows_.SetStatusText(text);
}

void RunProgress::ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) {
  (void)total;  // the stage's: the run shows its own
  filesOfStage_ = done;
  bytesOfStage_ = bytes;
  windows_.ShowFileProgress(filesBefore_ + filesOfStages_ + done, files_,
                            bytesBefore_ + bytesOfStages_ + bytes);
}

}  // namespace qm
