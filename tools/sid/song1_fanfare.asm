; ---------------------------------------------------------------- song 1: fanfare
; C major, speed 5, seven bars and an ending: a brass lead that scoops into its
; high notes, a bouncing bass, drums with chord stabs, a snare roll, one held
; chord with vibrato that dies away, and then every voice stops.

!zone song1
I1_BRASS = $80
I1_BASS  = $81
I1_KICK  = $82
I1_SNARE = $83
I1_HAT   = $84
I1_STAB  = $85
I1_CHORD = $86

;           AD   SR   wave  wave table      PW  sweep min max  vib: dly dep per  flags
ins1    +ins $28, $a9, $41, wt1_brass - wt1, $02, $60, $02, $0c,    10,  7,  4,  F_HR
        +ins $08, $a6, $41, wt1_bass  - wt1, $05, $30, $03, $08,     0,  0,  2,  F_HR | F_FILTER
        +ins $08, $00, $11, wt1_kick  - wt1, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $09, $00, $81, wt1_snare - wt1, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $02, $00, $81, wt1_hat   - wt1, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $05, $00, $41, 0,               $03, $50, $02, $0a,     0,  0,  2,  F_HR
        +ins $0a, $cb, $41, 0,               $04, $28, $02, $0c,    10,  6,  4,  0

wt1     !by 0, 0
wt1_brass !by $41, 12                           ; a bright blip an octave up, then the note
        !by $41, 12
.brass  !by $41, 0
        !by $ff, .brass - wt1
wt1_bass !by $81, 36
.bass   !by $41, 0
        !by $ff, .bass - wt1
wt1_kick !by $81, ABS + c6                      ; click, then a triangle thump falling fast
        !by $11, ABS + g3
        !by $11, ABS + c3
        !by $11, ABS + f2
.kick   !by $10, ABS + c2
        !by $ff, .kick - wt1
wt1_snare !by $81, ABS + as6
        !by $41, ABS + g4
        !by $41, ABS + d4
        !by $81, ABS + c7
.snare  !by $81, ABS + a6
        !by $ff, .snare - wt1
wt1_hat !by $81, ABS + a7
.hat    !by $80, ABS + a7
        !by $ff, .hat - wt1

song_fanfare +song 5, $50, $1f, $40, $40, $00, ol_f1, ol_f2, ol_f3, ins1, wt1

; chords: C | F | C | G | F G | Am F | G | C
p1_l1   !by I1_BRASS, L2, g4, c5, e5, L4, PORTA, 200, g5, L2, e5, L4, VIB, 6, 6, g5, END
p1_l2   !by I1_BRASS, L2, a5, g5, f5, e5, L4, PORTA, 90, d5, L2, e5, f5, END
p1_l3   !by I1_BRASS, L3, g5, L1, LEGATO, a5, L2, g5, f5, L4, PORTA, 160, e5, L2, d5, c5, END
p1_l4   !by I1_BRASS, L4, d5, L2, LEGATO, e5, f5, L8, VIB, 4, 6, PORTA, 100, g5, END
p1_l5   !by I1_BRASS, L2, a5, LEGATO, c6, L4, a5, L2, b5, LEGATO, d6, L4, SLIDE, 8, -20 & $ff, b5, END
p1_l6   !by I1_BRASS, L2, c6, b5, a5, e5, L4, PORTA, 140, f5, L2, a5, c6, END
p1_l7   !by I1_BRASS, L2, d6, c6, b5, a5, L4, LEGATO, g5, L2, f5, PORTA, 220, b5, END
p1_l8   !by I1_BRASS, L16, VIB, 10, 6, PORTA, 120, c6, END
p1_l9   !by L16, VIB, 0, 6, LEGATO, c6, END
p1_end  !by L16, RST, END

p1_bass !by I1_BASS, L2, c2, c3, g2, c3, c2, c3, g2, c3, END
p1_bfg  !by I1_BASS, L2, f2, f3, c3, f3, g2, g3, d3, PORTA, 60, g2, END
p1_bend !by I1_BASS, L16, SLIDE, 40, -3 & $ff, c2, END

!macro stabs .chord {
        !by L2, I1_KICK, c4, ARP, .chord, I1_STAB, c4, I1_SNARE, c4, I1_STAB, c4
        !by I1_KICK, c4, I1_KICK, c4, I1_SNARE, c4, I1_HAT, c4, END
}
p1_dmaj +stabs $47
p1_dmin +stabs $38
p1_roll !by L1, I1_SNARE, c4, c4, c4, c4, c4, c4, c4, c4, c4, c4, c4, c4, I1_KICK, c4, I1_SNARE, c4, c4, c4, END
p1_chrd !by L16, ARP, $47, I1_CHORD, c4, END
p1_ring !by L16, LEGATO, c4, END

ol_f1   +pat p1_l1
        +pat p1_l2
        +pat p1_l3
        +pat p1_l4
        +pat p1_l5
        +pat p1_l6
        +pat p1_l7
        +pat p1_l8
        +pat p1_l9
        +pat p1_end
        +stop
ol_f2   +bar 0, p1_bass
        +bar 5, p1_bass
        +bar 0, p1_bass
        +bar 7, p1_bass
        +bar 0, p1_bfg
        +bar -3, p1_bass
        +bar 7, p1_bass
        +bar 0, p1_bend
        +pat p1_end
        +pat p1_end
        +stop
ol_f3   +bar 0, p1_dmaj
        +bar 5, p1_dmaj
        +bar 0, p1_dmaj
        +bar 7, p1_dmaj
        +bar 5, p1_dmaj
        +bar -3, p1_dmin
        +pat p1_roll
        +bar 0, p1_chrd
        +pat p1_ring
        +pat p1_end
        +stop
