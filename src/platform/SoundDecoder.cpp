// The sound decoding worker: one thread, a queue of files, and a list of what it has decoded for the frame loop to
// collect. SDL_mixer's file decoding reads only the mixer's output format, so it may run beside the audio callback.
#include "platform/SoundDecoder.h"

#include "platform/Mp3Gapless.h"

// Decodes sounds on a worker thread so that the caller need not wait. QueueSoundDecode adds a job,
// the worker takes it from the front, and TakeDecodedSounds hands over the finished chunks under
// their handles. One mutex guards the queue, the finished list and the stop flag.
// StartSoundDecoder must come first, since without a decoder jobs are dropped. In a browser build
// no worker exists and StartSoundDecoder returns false.
Mix_Chunk* DecodeSoundFile(const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk) TrimMp3Chunk(chunk, path.c_str());
  return chunk;
}

#ifdef __EMSCRIPTEN__

bool StartSoundDecoder() { return false; }
void StopSoundDecoder() {}
void QueueSoundDecode(int, const std::string&) {}
void HurrySoundDecode(int) {}
std::vector<std::pair<int, Mix_Chunk*>> TakeDecodedSounds() { return {}; }

#else

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct DecodeJob {
  int handle;
  std::string path;
};

struct Decoder {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<DecodeJob> queue;
  // Chunks belong to the decoder until taken; a null chunk records a file that failed to load.
  std::vector<std::pair<int, Mix_Chunk*>> done;
  bool stopping = false;
  std::thread thread;
};
Decoder* decoder = nullptr;

void DecodeInTurn(Decoder* self) {
  for (;;) {
    DecodeJob job;
    {
      std::unique_lock<std::mutex> lock(self->mutex);
      // The condition is tested under the lock before sleeping, so a job queued earlier is not
      // missed.
      self->wake.wait(lock, [self] { return self->stopping || !self->queue.empty(); });
      // Stopping wins over waiting jobs, which are dropped undecoded.
      if (self->stopping) return;
      job = std::move(self->queue.front());
      self->queue.pop_front();
    }
    // The lock is released here, so queueing and collecting do not wait for a decode.
    Mix_Chunk* chunk = DecodeSoundFile(job.path);
    std::lock_guard<std::mutex> lock(self->mutex);
    self->done.emplace_back(job.handle, chunk);
  }
}

}  // namespace

bool StartSoundDecoder() {
  if (decoder) return true;
  decoder = new Decoder;
  decoder->thread = std::thread(DecodeInTurn, decoder);
  return true;
}

void StopSoundDecoder() {
  if (!decoder) return;
  {
    std::lock_guard<std::mutex> lock(decoder->mutex);
    decoder->stopping = true;
  }
  decoder->wake.notify_all();
  // Waits out a decode in progress. The worker needs the mutex to finish, so it must be released
  // before this; afterwards the finished list can be read without it.
  decoder->thread.join();
  for (auto& [handle, chunk] : decoder->done) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  delete decoder;
  decoder = nullptr;
}

void QueueSoundDecode(int handle, const std::string& path) {
  if (!decoder) return;
  {
    std::lock_guard<std::mutex> lock(decoder->mutex);
    decoder->queue.push_back(DecodeJob{handle, path});
  }
  decoder->wake.notify_one();
}

// With 3, 5, 8 waiting, hurrying 8 gives 8, 3, 5. A job already taken by the worker is no longer
// queued, so nothing changes.
void HurrySoundDecode(int handle) {
  if (!decoder) return;
  std::lock_guard<std::mutex> lock(decoder->mutex);
  std::deque<DecodeJob>& queue = decoder->queue;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it->handle != handle) continue;
    DecodeJob job = std::move(*it);
    queue.erase(it);
    queue.push_front(std::move(job));
    return;
  }
}

std::vector<std::pair<int, Mix_Chunk*>> TakeDecodedSounds() {
  std::vector<std::pair<int, Mix_Chunk*>> taken;
  if (!decoder) return taken;
  std::lock_guard<std::mutex> lock(decoder->mutex);
  // The swap empties the list and passes ownership of the chunks to the caller.
  taken.swap(decoder->done);
  return taken;
}

#endif
