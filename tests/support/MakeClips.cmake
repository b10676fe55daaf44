# Generates the short clips the tests play. Run with -DFFMPEG=... -DOUT=...
file(MAKE_DIRECTORY ${OUT})
function(clip name)
    execute_process(COMMAND ${FFMPEG} -nostdin -loglevel error -y ${ARGN} ${OUT}/${name}
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "ffmpeg failed for ${name}")
    endif()
endfunction()
# 3 s test pattern, no sound.
clip(pattern.mkv -f lavfi -i testsrc=duration=3:size=320x240:rate=25 -c:v mpeg4 -q:v 5)
# 10 s test pattern with a tone: long enough to seek into.
clip(tone.mkv -f lavfi -i testsrc=duration=10:size=320x240:rate=25
     -f lavfi -i sine=frequency=440:duration=10 -c:v mpeg4 -q:v 5 -c:a mp3 -shortest)
# 3 s of sound only.
clip(audio.mp3 -f lavfi -i sine=frequency=660:duration=3 -c:a mp3)
# 4 s of video with two audio tracks.
clip(twoaudio.mkv -f lavfi -i testsrc=duration=4:size=320x240:rate=25
     -f lavfi -i sine=frequency=440:duration=4 -f lavfi -i sine=frequency=880:duration=4
     -map 0 -map 1 -map 2 -c:v mpeg4 -q:v 5 -c:a mp3 -shortest)
# 10 s of solid colours: green to 1 s, red to 3 s, blue after, with a tone;
# a key frame every 5 frames so that seeks land close.
clip(colours.mkv -f lavfi -i color=c=green:s=320x240:r=25:d=1 -f lavfi -i color=c=red:s=320x240:r=25:d=2
     -f lavfi -i color=c=blue:s=320x240:r=25:d=7 -f lavfi -i sine=frequency=440:duration=10
     -filter_complex [0:v][1:v][2:v]concat=n=3:v=1:a=0[v] -map [v] -map 3:a
     -c:v mpeg4 -q:v 3 -g 5 -c:a mp3 -shortest)
# 90 s with two audio and two subtitle tracks: long enough to seek by a
# minute either way from its first seconds. (Its subtitle sources stay away
# from it: the engine would load them beside the clip as further tracks.)
file(WRITE ${OUT}/sources/en.srt "1\n00:00:00,000 --> 00:01:30,000\nEnglish\n")
file(WRITE ${OUT}/sources/fr.srt "1\n00:00:00,000 --> 00:01:30,000\nFrancais\n")
clip(tracks.mkv -f lavfi -i testsrc=duration=90:size=160x120:rate=10
     -f lavfi -i sine=frequency=440:duration=90 -f lavfi -i sine=frequency=880:duration=90
     -i ${OUT}/sources/en.srt -i ${OUT}/sources/fr.srt
     -map 0 -map 1 -map 2 -map 3 -map 4 -c:v mpeg4 -q:v 8 -g 10 -c:a mp3 -b:a 32k -c:s srt
     -metadata:s:a:0 language=eng -metadata:s:a:1 language=fre
     -metadata:s:s:0 language=eng -metadata:s:s:1 language=fre)
# A fifth of a second of video: a playlist of many such entries moves on fast.
clip(blip.mkv -f lavfi -i testsrc=duration=0.2:size=160x120:rate=25 -c:v mpeg4 -q:v 5)
# 2 min for the keyboard scenario: 30 s of green, then blue with a moving
# pattern in it, so that a seek past 30 s shows and a pause holds the picture.
clip(keys-blue.mkv -f lavfi -i color=c=blue:s=320x240:r=10:d=90
     -f lavfi -i testsrc=s=80x60:r=10:d=90
     -filter_complex "[0:v][1:v]overlay=x=60*t-240*floor(t/4):y=90" -c:v mpeg4 -q:v 5 -g 10)
clip(keys-film.mkv -f lavfi -i color=c=green:s=320x240:r=10:d=30 -i ${OUT}/keys-blue.mkv
     -filter_complex [0:v][1:v]concat=n=2:v=1:a=0[v] -map [v] -c:v mpeg4 -q:v 5 -g 10)
# 10 s test pattern with a tone and a title tag, as many MKV and MP4 files have.
clip(titled.mkv -f lavfi -i testsrc=duration=10:size=320x240:rate=25
     -f lavfi -i sine=frequency=440:duration=10 -c:v mpeg4 -q:v 5 -c:a mp3 -shortest
     -metadata "title=A Tagged Title")
# 10 s of plain white at 4:3: it fills an 800 x 600 window, so the screen
# shows where the video comes through and where something covers it.
clip(white.mkv -f lavfi -i color=c=white:size=320x240:duration=10:rate=25 -c:v mpeg4 -q:v 5)
# 10 s of one-pixel lines, white and black in turn, kept exactly (lossless):
# a deinterlacer that blends line pairs turns them to an even grey.
clip(stripes.mkv -f lavfi -i "color=c=black:s=320x240:r=25:d=10,geq=lum='255*(Y-2*floor(Y/2))':cb=128:cr=128"
     -pix_fmt yuv420p -c:v ffv1)
# 20 s of sound for listening to the output: 440 Hz on the left and
# 1000 Hz on the right, each at a tenth of full scale (so that twice the
# volume does not clip), uncompressed so that what is recorded is what the
# engine was given.
clip(leftright.wav -f lavfi -i "aevalsrc=0.1*sin(2*PI*440*t)|0.1*sin(2*PI*1000*t):s=44100:d=20"
     -c:a pcm_s16le)
# 20 s of a low (100 Hz) and a high (8000 Hz) tone together on both
# channels, each at a twentieth of full scale (an equalizer's boost of
# 20 dB does not clip): an equalizer moves one against the other.
clip(bands.wav -f lavfi -i "aevalsrc=0.05*sin(2*PI*100*t)+0.05*sin(2*PI*8000*t)|0.05*sin(2*PI*100*t)+0.05*sin(2*PI*8000*t):s=44100:d=20"
     -c:a pcm_s16le)
# 5 min of plain blue at one frame a second: long enough that a stop a minute
# in leaves it in progress, not watched to its end (its last 2 minutes count
# as the end).
clip(long-blue.mkv -f lavfi -i color=c=blue:s=160x120:r=1:d=300 -c:v mpeg4 -q:v 5 -g 10)
# A cover picture (orange, 200 x 300) and a film and a song that carry it:
# the film as an attached file named cover.jpg, the song as its tagged front
# cover. The film's frames are green, far from the cover's colour.
clip(sources/cover.jpg -f lavfi -i color=c=0xFF8000:s=200x300 -frames:v 1)
clip(covered.mkv -f lavfi -i color=c=green:s=160x120:r=25:d=2 -c:v mpeg4 -q:v 5
     -attach ${OUT}/sources/cover.jpg -metadata:s:t mimetype=image/jpeg
     -metadata:s:t filename=cover.jpg)
clip(covered.mp3 -f lavfi -i sine=frequency=660:duration=2 -i ${OUT}/sources/cover.jpg
     -map 0:a -map 1 -c:a mp3 -c:v copy -id3v2_version 3 -metadata:s:v "comment=Cover (front)")
file(WRITE ${OUT}/stamp "")
