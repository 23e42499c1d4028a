#include "catalogue/folder_readers.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/config_text.h"
#include "catalogue/panel_cfg.h"
#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/text_file.h"

namespace qm {
namespace {

// How the catalogue names a folder that could not be read: "PATH\: why".
std::string UnlistedFolder(const std::string& folder, const platform::FsError& error) {
  return folder + "\\: " + error.reason();
}

// Folders read ahead of the walk and not taken yet, the ones being read counted too: what
// the walk has not taken waits in memory, and a stopped walk wastes no more reads than this.
constexpr std::size_t kMostAhead = 512;
// With a warm cache a reader goes on down the folder it began, up to this many folders, before
// it publishes them together: no other thread sees those below the first until then, so they
// take neither the lock nor a turn in the order of the folders to read.
constexpr std::size_t kFoldersInARun = 32;
constexpr int kSlowReadsToJoin = 3;
// A thread that finds the lock taken tries again this often before it sleeps: the lock is
// held for a few hundred instructions, and waking a sleeper costs far more than that.
constexpr int kTriesBeforeSleep = 100;

constexpr std::string_view kPanelFileName = "panel.cfg";
constexpr std::string_view kSoundConfig = "sound.cfg";
constexpr std::string_view kTextureConfig = "texture.cfg";

// The configuration file a sound or texture folder of an aircraft may hold ("sound",
// "sound.loud", "texture.blue"), or empty text for another folder.
std::string_view ItemConfigFileOf(std::string_view folderName) {
  const auto named = [folderName](std::string_view item) {
    return folderName.size() >= item.size() &&
           platform::EqualsIgnoringCase(folderName.substr(0, item.size()), item) &&
           (folderName.size() == item.size() || folderName[item.size()] == '.');
  };
  if (named("sound")) return kSoundConfig;
  if (named("texture")) return kTextureConfig;
  return {};
}

void PauseBriefly() {
#if defined(__i386__) || defined(__x86_64__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

std::unique_lock<std::mutex> FolderReaders::Lock() {
  for (int tries = 0; tries < kTriesBeforeSleep; ++tries) {
    if (mutex_.try_lock()) return std::unique_lock(mutex_, std::adopt_lock);
    PauseBriefly();
  }
  return std::unique_lock(mutex_);
}

// An opened folder whose sub-folders are to be read, its handle let go: its readers open
// them by their paths. It holds the folders above it, whose identities tell a link back up.
struct FolderReaders::Parent {
  platform::OpenFolder folder;
  std::shared_ptr<const Parent> up;
};

class FolderReaders::Folder {
 public:
  enum class State { kWaiting, kReading, kRead, kTaken };

  // Its index in each listing from the walk's first folder down: sorted so, folders come in
  // the walk's order.
  std::vector<std::uint32_t> place;
  std::shared_ptr<const Parent> parent;  // nothing for the walk's first folder
  platform::ListedEntry entry;           // as its parent's listing gave it
  State state = State::kWaiting;
  bool passedOver = false;
  FolderContents contents;
  std::exception_ptr failure;
  std::vector<FolderRef> subfolders;  // made by its reader, in listing order
  std::uint32_t nextToRead = 0;       // the first of them no reader has begun, or about so
  std::size_t work = 0;  // entries listed and hundreds of bytes read: what a read may take
};

namespace {

// Whether the next sub-folder to read of `a` comes after that of `b` in the walk's order.
bool Later(const FolderReaders::FolderRef& a, const FolderReaders::FolderRef& b) {
  const auto placeOfNext = [](const FolderReaders::Folder& folder, std::size_t level) {
    return level < folder.place.size() ? folder.place[level] : folder.nextToRead;
  };
  const std::size_t levels = std::min(a->place.size(), b->place.size()) + 1;
  for (std::size_t level = 0; level < levels; ++level) {
    const std::uint32_t x = placeOfNext(*a, level);
    const std::uint32_t y = placeOfNext(*b, level);
    if (x != y) return x > y;
  }
  return a->place.size() > b->place.size();
}

}  // namespace

FolderReaders::FolderReaders(const std::string& folder, const std::string& loweredFileName,
                             SearchMode mode, bool readPanels, bool noteItemFolders,
                             const std::atomic<bool>* stop, ReadAhead readAhead)
    : loweredFileName_(loweredFileName),
      readPanels_(readPanels),
      noteItemFolders_(noteItemFolders),
      wantedFiles_{loweredFileName},
      mode_(mode),
      stop_(stop),
      slowRead_(readAhead.slowRead),
      readers_(readAhead.readers),
      firstFolder_(folder),
      first_(std::make_shared<Folder>()) {
  if (readPanels) wantedFiles_.emplace_back(kPanelFileName);
  if (noteItemFolders) {
    wantedFiles_.emplace_back(kSoundConfig);
    wantedFiles_.emplace_back(kTextureConfig);
  }
  first_->contents.path =
      folder.empty() || folder.back() != '\\' ? folder : folder.substr(0, folder.size() - 1);
  first_->state = Folder::State::kReading;
  ++reading_;
  allReading_ = slowRead_.count() == 0 || readAhead.warmReaders >= readers_;
  ReadAndPublish(first_, ownBuffers_, 1);
  StartReaders(allReading_ ? readers_ : readAhead.warmReaders);
}

// Only the readers that read are started: one waiting idle would take wake-ups meant for the
// others, and grow memory of its own.
void FolderReaders::StartReaders(std::size_t count) {
  const auto lock = Lock();
  if (ending_) return;
  try {
    while (threads_.size() < count) threads_.emplace_back([this] { Run(); });
  } catch (const std::system_error&) {
    // The system gives no more threads: fewer read ahead, and the walk reads what they would.
  }
}

FolderReaders::~FolderReaders() {
  {
    const auto lock = Lock();
    ending_ = true;
    waiting_.clear();
  }
  toRead_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

FolderContents FolderReaders::Take(const FolderRef& folder) {
  auto lock = Lock();
  while (folder->state != Folder::State::kRead) {
    if (folder->state == Folder::State::kWaiting && !readingAlone_) {
      // The walk would only wait for a reader to begin it.
      folder->state = Folder::State::kReading;
      ++reading_;
      lock.unlock();
      ReadAndPublish(folder, ownBuffers_, 1);
      lock.lock();
    } else if (FolderRef next =
                   readingAlone_ || reading_ + unclaimed_ >= kMostAhead ? nullptr : NextToRead()) {
      // Rather than sleep until its reader is done, the walk reads one it takes soon.
      next->state = Folder::State::kReading;
      ++reading_;
      lock.unlock();
      ReadAndPublish(next, ownBuffers_, 1);
      lock.lock();
    } else {
      awaited_ = folder.get();
      read_.wait(lock);
      awaited_ = nullptr;
    }
  }
  folder->state = Folder::State::kTaken;
  --unclaimed_;
  MakeRoom(lock);
  if (folder->failure) std::rethrow_exception(folder->failure);
  return std::move(folder->contents);
}

std::size_t FolderReaders::SubfolderCount(const FolderRef& folder) const {
  return folder->subfolders.size();
}

FolderReaders::FolderRef FolderReaders::Subfolder(const FolderRef& folder,
                                                  std::size_t index) const {
  return folder->subfolders[index];
}

void FolderReaders::PassOver(const FolderRef& folder) {
  auto lock = Lock();
  for (const FolderRef& subfolder : folder->subfolders) Discard(*subfolder);
  folder->subfolders.clear();
  MakeRoom(lock);
}

// Readers that found the walk too far behind begin again once it has taken half of what
// they read ahead: woken all at once, they read in runs rather than a folder at a time.
void FolderReaders::MakeRoom(std::unique_lock<std::mutex>& lock) {
  if (!full_ || reading_ + unclaimed_ > kMostAhead / 2) return;
  full_ = false;
  lock.unlock();
  toRead_.notify_all();
}

void FolderReaders::Left(const FolderRef& folder) {
  // Taken, it is no reader's to change: its sub-folders are only read under the lock.
  if (folder->subfolders.empty()) return;
  const auto lock = Lock();
  folder->subfolders.clear();
}

// Its reader, if it is being read, sees it passed over once done, and lets go of all it read.
void FolderReaders::Discard(Folder& folder) {
  folder.passedOver = true;
  if (folder.state != Folder::State::kRead) return;
  --unclaimed_;
  folder.contents = {};
  for (const FolderRef& subfolder : folder.subfolders) Discard(*subfolder);
  folder.subfolders.clear();
}

void FolderReaders::Run() {
  ReadingBuffers buffers;
  for (;;) {
    FolderRef folder;
    {
      auto lock = Lock();
      for (;;) {
        if (ending_) return;
        if (!readingAlone_ && !full_ && !(stop_ && stop_->load())) {
          if (reading_ + unclaimed_ >= kMostAhead) {
            full_ = true;
          } else if ((folder = NextToRead())) {
            break;
          }
        }
        ++idle_;
        toRead_.wait(lock);
        --idle_;
      }
      folder->state = Folder::State::kReading;
      ++reading_;
    }
    ReadAndPublish(folder, buffers, allReading_ ? 1 : kFoldersInARun);
  }
}

// The folders below `first` are read in the walk's order until the run is long enough; those
// whose sub-folders are not all read are left for any thread to go on with.
void FolderReaders::ReadAndPublish(const FolderRef& first, ReadingBuffers& buffers,
                                   std::size_t mostFolders) {
  std::vector<Folder*> run{first.get()};
  bool joining = ReadNotingSlowness(first, buffers);
  struct Level {
    FolderRef folder;
    std::size_t next;  // its first sub-folder not read
  };
  std::vector<Level> levels{{first, 0}};
  while (!levels.empty() && run.size() < mostFolders && !joining && !(stop_ && stop_->load())) {
    Level& level = levels.back();
    if (level.next == level.folder->subfolders.size()) {
      levels.pop_back();
      continue;
    }
    FolderRef subfolder = level.folder->subfolders[level.next++];
    subfolder->state = Folder::State::kReading;
    joining = ReadNotingSlowness(subfolder, buffers);
    run.push_back(subfolder.get());
    levels.push_back({std::move(subfolder), 0});
  }

  bool awaited = false;
  std::size_t more = 0;
  {
    // Under the lock: no reader is between its look and its wait.
    const auto lock = Lock();
    --reading_;
    awaited = awaited_ == first.get() || waitingToReadAlone_ > 0;
    for (Folder* folder : run) folder->state = Folder::State::kRead;
    if (first->passedOver) {
      // Nothing below it was seen by another thread: all it read goes with it.
      first->contents = {};
      first->subfolders.clear();
    } else {
      unclaimed_ += run.size();
      for (const Level& level : levels) {
        if (level.next == level.folder->subfolders.size()) continue;
        level.folder->nextToRead = static_cast<std::uint32_t>(level.next);
        waiting_.push_back(level.folder);
        std::push_heap(waiting_.begin(), waiting_.end(), Later);
        more += level.folder->subfolders.size() - level.next;
      }
      more = full_ ? 0 : std::min(idle_, more);
    }
  }
  if (awaited) read_.notify_all();
  for (; more > 0; --more) toRead_.notify_one();
  if (joining) StartReaders(readers_);
}

FolderReaders::FolderRef FolderReaders::NextToRead() {
  while (!waiting_.empty()) {
    std::pop_heap(waiting_.begin(), waiting_.end(), Later);
    FolderRef parent = std::move(waiting_.back());
    waiting_.pop_back();
    // Those the walk read itself, or passed over, are skipped.
    FolderRef next;
    while (!next && parent->nextToRead < parent->subfolders.size()) {
      const FolderRef& subfolder = parent->subfolders[parent->nextToRead++];
      if (subfolder->state == Folder::State::kWaiting && !subfolder->passedOver) next = subfolder;
    }
    if (parent->nextToRead < parent->subfolders.size()) {
      waiting_.push_back(std::move(parent));
      std::push_heap(waiting_.begin(), waiting_.end(), Later);
    }
    if (next) return next;
  }
  return nullptr;
}

bool FolderReaders::ReadNotingSlowness(const FolderRef& folder, ReadingBuffers& buffers) {
  const auto start = std::chrono::steady_clock::now();
  try {
    try {
      Read(*folder, buffers, false);
    } catch (const platform::OutOfHandles&) {
      ReadAlone(*folder, buffers);
    }
  } catch (...) {
    folder->failure = std::current_exception();
    folder->subfolders.clear();
  }
  // A warm cache takes about a microsecond to list an entry or parse a hundred bytes: where
  // reads slower than their work allows are a good part of all, they waited on the disk
  // (one now and then may have waited for the processor).
  bool joining = false;
  if (!allReading_) {
    const bool slow = std::chrono::steady_clock::now() - start >
                      slowRead_ + std::chrono::microseconds(folder->work);
    const int reads = ++reads_;
    const int slowReads = slow ? ++slowReads_ : slowReads_.load();
    joining =
        slowReads >= kSlowReadsToJoin && slowReads * 4 >= reads && !allReading_.exchange(true);
  }
  return joining;
}

// The other readers hold the handles the process may have: once they have all let go of
// theirs, the folder is read again with none of them reading meanwhile.
void FolderReaders::ReadAlone(Folder& folder, ReadingBuffers& buffers) {
  auto lock = Lock();
  --reading_;
  ++waitingToReadAlone_;
  read_.notify_all();  // this one may be the last another waits to see idle
  read_.wait(lock, [this] { return !readingAlone_; });
  readingAlone_ = true;
  read_.wait(lock, [this] { return reading_ == 0; });
  --waitingToReadAlone_;
  ++reading_;
  lock.unlock();
  std::exception_ptr failure;
  try {
    Read(folder, buffers, true);
  } catch (...) {
    failure = std::current_exception();
  }
  lock.lock();
  readingAlone_ = false;
  lock.unlock();
  read_.notify_all();
  toRead_.notify_all();
  if (failure) std::rethrow_exception(failure);
}

void FolderReaders::Read(Folder& folder, ReadingBuffers& buffers, bool alone) {
  FolderContents& contents = folder.contents;
  contents.id.reset();
  contents.unlisted.clear();
  contents.unnamable.clear();
  contents.files.clear();
  contents.stamp.reset();
  contents.configFile.clear();
  folder.work = 0;
  folder.subfolders.clear();

  std::optional<platform::OpenFolder> opened;
  try {
    opened = folder.parent ? folder.parent->folder.OpenSubfolder(folder.entry)
                           : platform::OpenFolder::Open(firstFolder_);
  } catch (const platform::OutOfHandles&) {
    if (!alone) throw;
  } catch (const platform::FsError& error) {
    // A folder that cannot be opened is visited as an empty one; the walk goes on, and the
    // catalogue says so when the folder is there (what it holds is unknown): a sub-folder was
    // listed, the first folder is looked at (on the walk's own thread).
    if (folder.parent || platform::Exists(contents.path))
      contents.unlisted = UnlistedFolder(contents.path, error);
  }
  if (!opened) return;
  contents.id = opened->id();
  // Reached again through a link, below itself: the walk passes it over.
  for (const Parent* above = folder.parent.get(); above; above = above->up.get()) {
    if (above->folder.id() == *contents.id) return;
  }

  const std::string_view configFile =
      folder.parent && noteItemFolders_ ? ItemConfigFileOf(folder.entry.name) : std::string_view();
  if (!configFile.empty()) contents.stamp = opened->SettledStamp();

  platform::FolderListing listing;
  try {
    listing = opened->ListForWalk(wantedFiles_);
    folder.work += listing.entries.size() + listing.unnamable.size();
  } catch (const platform::FsError& error) {
    // Passed over as an empty folder, and said.
    contents.stamp.reset();
    contents.unlisted = UnlistedFolder(contents.path, error);
  }
  contents.unnamable = std::move(listing.unnamable);
  bool hasSubfolders = false;
  for (const platform::ListedEntry& entry : listing.entries) {
    if (entry.isFolder) {
      hasSubfolders = true;
    } else if (platform::EqualsIgnoringCase(entry.name, loweredFileName_)) {
      ReadFile(*opened, entry.name, true, folder, buffers, alone);
    } else if (readPanels_ && platform::EqualsIgnoringCase(entry.name, kPanelFileName)) {
      ReadFile(*opened, entry.name, false, folder, buffers, alone);
    } else if (contents.stamp && platform::EqualsIgnoringCase(entry.name, configFile)) {
      // Two spellings of the name: which one a lookup finds is left to the lookup.
      if (!contents.configFile.empty()) contents.stamp.reset();
      contents.configFile = entry.name;
    }
  }
  if (!hasSubfolders) return;

  opened->ReleaseHandle();
  auto parent = std::make_shared<const Parent>(Parent{*std::move(opened), folder.parent});
  std::uint32_t index = 0;
  for (platform::ListedEntry& entry : listing.entries) {
    if (!entry.isFolder) continue;
    auto subfolder = std::make_shared<Folder>();
    subfolder->place.reserve(folder.place.size() + 1);
    subfolder->place = folder.place;
    subfolder->place.push_back(index++);
    subfolder->contents.path = contents.path + "\\" + entry.name;
    subfolder->entry = std::move(entry);
    subfolder->parent = parent;
    folder.subfolders.push_back(std::move(subfolder));
  }
}

void FolderReaders::ReadFile(const platform::OpenFolder& opened, const std::string& name,
                             bool wanted, Folder& folder, ReadingBuffers& buffers, bool alone) {
  FolderContents::File& file = folder.contents.files.emplace_back();
  file.reading = wanted ? mode_ : SearchMode::kReadPanelCfg;
  file.wanted = wanted;
  const std::string& path = folder.contents.path;
  std::optional<platform::FileToRead> toRead;
  try {
    toRead.emplace(opened, name);
  } catch (const platform::OutOfHandles& error) {
    if (!alone) throw;
    file.unopened = path + "\\" + name + ": " + error.reason();
    return;
  } catch (const platform::FsError& error) {
    file.unopened = path + "\\" + name + ": " + error.reason();
    return;
  }
  std::string_view text;
  try {
    text = ConfigTextIn(toRead->ReadInto(buffers.bytes), buffers.converted);
    folder.work += text.size() / 100;
  } catch (const platform::FsError& error) {
    file.unreadable =
        path + "\\" +
        (file.reading == SearchMode::kReadAircraftCfg ? "aircraft.cfg" : "panel.cfg") + ": " +
        error.reason();
    return;
  }
  switch (file.reading) {
    case SearchMode::kReadAircraftCfg:
      file.aircraft = ParseAircraftCfg(text, path);
      break;
    case SearchMode::kReadPanelCfg:
      file.panel = ParsePanelCfg(text, path);
      break;
  }
}

}  // namespace qm
