// The sound decoding worker: one thread, a queue of files, and a list of what it has decoded for the frame loop to
// collect. SDL_mixer's file decoding reads only the mixer's output format, so it may run beside the audio callback.
#include "platform/internal/SoundDecoder.h"

#include <deque>

#include "platform/internal/Mp3Gapless.h"

Mix_Chunk* DecodeSoundFile(const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk) TrimMp3Chunk(chunk, path.c_str());
  return chunk;
}

namespace {

struct DecodeJob {
  int handle;
  std::string path;
};

void MoveToFront(std::deque<DecodeJob>& queue, int handle) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it->handle != handle) continue;
    DecodeJob job = std::move(*it);
    queue.erase(it);
    queue.push_front(std::move(job));
    return;
  }
}

}  // namespace

#ifdef __EMSCRIPTEN__

// A page has no threads: once the device is open, each file is decoded in a task of its own between the page's display
// callbacks (a timer of 0 ms), the song a play asked for first, so no callback draws a frame and decodes a song too.
#include <emscripten.h>

namespace {

std::deque<DecodeJob> pageQueue;
std::vector<std::pair<int, Mix_Chunk*>> pageDone;
bool pageDecoding = false;  // the device is open, so files can be decoded to its format
bool stepAsked = false;

void DecodeStep(void*);

void AskForStep() {
  if (!pageDecoding || stepAsked || pageQueue.empty()) return;
  stepAsked = true;
  emscripten_async_call(DecodeStep, nullptr, 0);
}

void DecodeStep(void*) {
  stepAsked = false;
  if (!pageDecoding || pageQueue.empty()) return;
  const DecodeJob job = std::move(pageQueue.front());
  pageQueue.pop_front();
  pageDone.emplace_back(job.handle, DecodeSoundFile(job.path));
  AskForStep();
}

}  // namespace

bool StartSoundDecoder() {
  pageDecoding = true;
  AskForStep();
  return true;
}

void StopSoundDecoder() {
  pageDecoding = false;
  pageQueue.clear();
  for (auto& [handle, chunk] : pageDone) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  pageDone.clear();
}

void QueueSoundDecode(int handle, const std::string& path) {
  pageQueue.push_back(DecodeJob{handle, path});
  AskForStep();
}

void HurrySoundDecode(int handle) { MoveToFront(pageQueue, handle); }

std::vector<std::pair<int, Mix_Chunk*>> TakeDecodedSounds() {
  std::vector<std::pair<int, Mix_Chunk*>> taken;
  taken.swap(pageDone);
  return taken;
}

#else

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct Decoder {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<DecodeJob> queue;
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
      self->wake.wait(lock, [self] { return self->stopping || !self->queue.empty(); });
      if (self->stopping) return;
      job = std::move(self->queue.front());
      self->queue.pop_front();
    }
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

void HurrySoundDecode(int handle) {
  if (!decoder) return;
  std::lock_guard<std::mutex> lock(decoder->mutex);
  MoveToFront(decoder->queue, handle);
}

std::vector<std::pair<int, Mix_Chunk*>> TakeDecodedSounds() {
  std::vector<std::pair<int, Mix_Chunk*>> taken;
  if (!decoder) return taken;
  std::lock_guard<std::mutex> lock(decoder->mutex);
  taken.swap(decoder->done);
  return taken;
}

#endif
