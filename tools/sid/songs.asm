; The four songs; each file brings its instruments, wave table, patterns and order lists.
;   song 1  "Fanfare"   a short bright jingle in C that ends
;   song 2  "Frost"     slow and cold, D minor
;   song 3  the intro tune, A minor
;   song 4  "Engine"    a swung drum and bass tune, E minor

song_table
        !wo song_fanfare, song_frost, song_intro, song_engine

        !source "song1_fanfare.asm"
        !source "song2_frost.asm"
        !source "song3_intro.asm"
        !source "song4_engine.asm"
