' A tune from DATA lines on the MIDI synthesizer: the first DATA item is the instrument,
' then pairs of note (60 is middle C, 0 a rest) and note type (4 a quarter, 6 an eighth...).
' Without a sound card: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=tune.raw
DIM INSTRUMENT, NOTE, KIND
MIDI_ON
READ INSTRUMENT
MIDI_INSTRUMENT INSTRUMENT
MIDI_VOLUME 100
PRINT "Playing on instrument "; INSTRUMENT
REPEAT
  READ NOTE
  READ KIND
  IF NOTE > 0 THEN MIDI_PLAY NOTE, KIND
  IF NOTE = 0 THEN PAUSE 250
UNTIL NOTE < 0
MIDI_OFF
PRINT "The end"
END
' 73 is the flute of the General MIDI list.
DATA 73
DATA 60, 6, 60, 6, 67, 6, 67, 6, 69, 6, 69, 6, 67, 4
DATA 65, 6, 65, 6, 64, 6, 64, 6, 62, 6, 62, 6, 60, 4
DATA 0, 0
DATA 67, 6, 67, 6, 65, 6, 65, 6, 64, 6, 64, 6, 62, 4
DATA -1, 0
