# Renders the three songs and two effects to WAV and encodes them to MP3 with lame, all of them or one
# track at a time ("effects" is both effects), so that a build can make the tracks side by side.
import os
import subprocess
import sys

import synth

HERE = os.path.dirname(os.path.abspath(__file__))

# Peaks, as a share of full scale, chosen for the volumes the game plays them at: the songs and the hop
# play at 96 of 255, the knock at full volume, so the knock is made quieter in its file.
SONG_PEAK = 0.89
PEAKS = {'jump': 0.70, 'poka': 0.30}
SONGS = ('title', 'stage', 'demo')
TRACKS = SONGS + ('effects',)


def encode(lame, wav, mp3):
    # Constant bit rate keeps the encoder's delay and padding in the Info tag that the game reads back.
    subprocess.run([lame, '--quiet', '-b', '128', '-q', '2', '--resample', '44.1', wav, mp3], check=True)


def make_sounds(out_dir, lame, work_dir, tracks=TRACKS):
    os.makedirs(os.path.join(out_dir, 'sound'), exist_ok=True)
    os.makedirs(work_dir, exist_ok=True)
    jobs = []
    for name in SONGS:
        if name in tracks:
            song = synth.Song(os.path.join(HERE, name + '.txt'))
            jobs.append((name, synth.normalised(synth.without_dc(synth.render_song(song), ring=True), SONG_PEAK)))
    if 'effects' in tracks:
        for name, blips in synth.read_effects(os.path.join(HERE, 'effects.txt')).items():
            jobs.append((name, synth.normalised(synth.without_dc(synth.render_effect(blips)), PEAKS[name])))
    for name, samples in jobs:
        wav = os.path.join(work_dir, name + '.wav')
        synth.write_wav(samples, wav)
        encode(lame, wav, os.path.join(out_dir, 'sound', name + '.mp3'))


if __name__ == '__main__':
    make_sounds(sys.argv[1], sys.argv[2], sys.argv[3])
