; ---------------------------------------------------------------- song 3: the intro tune
; A minor, speed 6: intro / A / A an octave up / B / break / A a tone up, then round
; again from A. The lead scoops and glides between its notes, falls off at phrase
; ends and sings with deep vibrato on the long ones; the break opens the filter
; under a slow glide that leads back in.

!zone song3
I3_LEAD   = $80
I3_BASS   = $81
I3_KICK   = $82
I3_SNARE  = $83
I3_HAT    = $84
I3_ARPMIN = $85
I3_ARPMAJ = $86
I3_LEAD2  = $87
I3_GLIDE  = $88

;           AD   SR   wave  wave table      PW  sweep min max  vib: dly dep per  flags
ins3    +ins $09, $a9, $41, wt3_lead  - wt3, $04, $28, $02, $0d,    12,  7,  4,  0
        +ins $09, $85, $41, wt3_bass  - wt3, $03, $40, $02, $0a,     0,  0,  2,  F_HR | F_FILTER
        +ins $09, $00, $41, wt3_kick  - wt3, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $0a, $00, $81, wt3_snare - wt3, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $03, $00, $81, wt3_hat   - wt3, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $06, $00, $41, wt3_min   - wt3, $04, $30, $02, $08,     0,  0,  2,  F_HR
        +ins $06, $00, $41, wt3_maj   - wt3, $04, $30, $02, $08,     0,  0,  2,  F_HR
        +ins $0a, $a9, $41, wt3_lead  - wt3, $01, $10, $01, $05,     8,  7,  4,  0
        +ins $6a, $ca, $41, 0,               $02, $18, $02, $07,    16,  7,  6,  0

; Pairs of (waveform, note offset or ABS + note); $ff jumps to the pair at the offset.
wt3     !by 0, 0                                ; offset 0 means "no table"
wt3_lead !by $41, 12
.lead   !by $41, 0
        !by $ff, .lead - wt3
wt3_bass !by $81, 24
.bass   !by $41, 0
        !by $ff, .bass - wt3
wt3_kick !by $81, ABS + d6                      ; a click, then a falling pulse
        !by $41, ABS + c4
        !by $41, ABS + g3
        !by $41, ABS + d3
        !by $41, ABS + a2
        !by $41, ABS + f2
.kick   !by $40, ABS + d2
        !by $ff, .kick - wt3
wt3_snare !by $81, ABS + c7                     ; crack, pitched body, hiss
        !by $41, ABS + e4
        !by $41, ABS + c4
        !by $81, ABS + a6
        !by $81, ABS + g6
.snare  !by $81, ABS + f6
        !by $ff, .snare - wt3
wt3_hat
.hat    !by $81, ABS + a7
        !by $ff, .hat - wt3
wt3_min
.min    !by $41, 0
        !by $41, 3
        !by $41, 7
        !by $ff, .min - wt3
wt3_maj
.maj    !by $41, 0
        !by $41, 4
        !by $41, 7
        !by $ff, .maj - wt3

song_intro +song 6, $c0, $1f, $18, $70, $20, ol_i1, ol_i2, ol_i3, ins3, wt3

p3_rest !by L16, RST, END

; Bass, one bar on A, moved to each chord by transposing.
p_bass_intro
        !by I3_BASS, L3, a1, a1, L2, a1, L3, a2, a1, L2, e2, END
p_bass_eighths
        !by I3_BASS, L2, a1, a1, a2, a1, e2, a1, a2, e2, END
p_bass_drive
        !by I3_BASS, L2, a1, L1, a1, a2, L2, a1, L1, e2, a1
        !by L2, a1, L1, a1, a2, e2, a2, e2, a1, END
; the break: the filter shuts and opens slowly over the bass
p_bass_break
        !by FCUT, $08, FSWEEP, $a8, $05, I3_BASS, L3, a1, a1, L2, a1, L3, a2, a1, L2, e2, END
; into the last A: an octave slide up on the bar's last note
p_bass_rise
        !by I3_BASS, L3, a1, a1, L2, a1, L3, a2, a1, L2, SLIDE, 2, 30, e2, END

; Drums and chords share the third voice; the drums' notes are fixed by the wave table.
p_beat  !by L2, I3_KICK, c4, I3_HAT, c4, I3_SNARE, c4, I3_HAT, c4
        !by I3_KICK, c4, I3_HAT, c4, I3_SNARE, c4, I3_HAT, L1, c4, ADSR, $01, $00, c4, END
p_fill  !by L2, I3_KICK, c4, I3_HAT, c4, I3_SNARE, c4, I3_HAT, c4
        !by L1, I3_SNARE, c4, c4, I3_KICK, c4, I3_SNARE, c4, c4, c4, c4, c4, END
p_roll  !by L2, I3_SNARE, c4, c4, c4, c4, L1, c4, c4, c4, c4, c4, c4, c4, c4, END

!macro drum_arp .arp {
        !by L1, I3_KICK, c4, .arp, a3, I3_HAT, c4, .arp, a4, I3_SNARE, c4, .arp, a3, I3_HAT, c4, .arp, a4
        !by I3_KICK, c4, .arp, a3, I3_HAT, c4, I3_KICK, c4, I3_SNARE, c4, .arp, a4, I3_HAT, c4, .arp, a3, END
}
!macro fill_arp .arp {
        !by L1, I3_KICK, c4, .arp, a3, I3_HAT, c4, .arp, a4, I3_SNARE, c4, .arp, a3, I3_HAT, c4, .arp, a4
        !by I3_SNARE, c4, c4, .arp, a3, I3_SNARE, c4, c4, c4, c4, c4, END
}
!macro arp_only .arp {
        !by L2, .arp, a3, a3, a4, a3, a3, a4, a3, a4, END
}
!macro kick_arp .arp {
        !by L1, I3_KICK, c4, .arp, a3, a4, a3, I3_KICK, c4, .arp, a4, a3, a4
        !by I3_KICK, c4, .arp, a3, a4, a3, I3_KICK, c4, .arp, a4, a3, a4, END
}
p_da_min +drum_arp I3_ARPMIN
p_da_maj +drum_arp I3_ARPMAJ
p_fa_maj +fill_arp I3_ARPMAJ
p_ao_min +arp_only I3_ARPMIN
p_ao_maj +arp_only I3_ARPMAJ
p_ka_min +kick_arp I3_ARPMIN
p_ka_maj +kick_arp I3_ARPMAJ

; A theme over Am F C G Am F G E
p_la1   !by I3_LEAD, L3, a4, c5, L2, PORTA, 160, e5, d5, c5, d5, PORTA, 120, e5, END
p_la2   !by I3_LEAD, L3, f5, LEGATO, e5, L2, c5, L6, VIB, 10, 6, a4, L2, c5, END
p_la3   !by I3_LEAD, L3, g5, e5, L2, c5, e5, g5, PORTA, 200, c6, LEGATO, b5, END
p_la4   !by I3_LEAD, L6, VIB, 8, 6, b5, L2, LEGATO, a5, L4, g5, SLIDE, 14, -16 & $ff, d5, END
p_la6   !by I3_LEAD, L3, f5, e5, L2, c5, L4, PORTA, 160, a5, L2, g5, LEGATO, f5, END
p_la7   !by I3_LEAD, L3, g5, d5, L2, b4, d5, g5, LEGATO, a5, LEGATO, b5, END
p_la8   !by I3_LEAD, L8, VIB, 4, 6, gs5, L4, e5, L2, b4, SLIDE, 6, -12 & $ff, gs4, END
; the octave-up statement's own fourth and last bars, written an octave down
p_la4o  !by I3_LEAD, L2, g4, a4, b4, d5, L4, PORTA, 120, g5, SLIDE, 10, -16 & $ff, d5, END
p_la8o  !by I3_LEAD, L4, e4, gs4, L8, VIB, 0, 6, PORTA, 60, b4, END
; B theme over Dm Am Dm E F G Am E
p_lb1   !by I3_LEAD2, L6, d6, L2, LEGATO, c6, L4, PORTA, 100, a5, f5, END
p_lb2   !by I3_LEAD2, L6, e5, L2, PORTA, 180, a5, L4, c6, VIB, 6, 6, e6, END
p_lb3   !by I3_LEAD2, L6, VIB, 10, 6, f6, L2, LEGATO, e6, L4, d6, a5, END
p_lb4   !by I3_LEAD2, L6, b5, L2, LEGATO, gs5, L4, e5, PORTA, 80, gs5, END
p_lb5   !by I3_LEAD2, L4, a5, c6, L6, PORTA, 200, f6, L2, LEGATO, e6, END
p_lb6   !by I3_LEAD2, L4, d6, LEGATO, b5, L6, VIB, 6, 6, g5, L2, a5, END
p_lb7   !by I3_LEAD2, L6, c6, L2, LEGATO, b5, L4, a5, SLIDE, 10, -12 & $ff, e5, END
p_lb8   !by I3_LEAD2, L6, gs5, L2, PORTA, 120, a5, L8, VIB, 8, 6, PORTA, 60, b5, END
; the break: a call, then one slow glide up the octave that sings into the return
p_lg1   !by I3_GLIDE, L4, RST, L2, e4, g4, L8, VIB, 6, 6, a4, END
p_lg2   !by I3_GLIDE, L6, g4, L2, LEGATO, a4, L8, SLIDE, 20, -6 & $ff, e4, END
p_lg3   !by I3_GLIDE, L8, e4, L8, PORTA, 30, e5, END
p_lg4   !by I3_GLIDE, L12, VIB, 0, 6, LEGATO, e5, L4, SLIDE, 0, -24 & $ff, LEGATO, e5, END

ol_i1   +bar 0, p3_rest
        +pat p3_rest
        +pat p3_rest
        +pat p3_rest
.i1     +bar 0, p_la1                           ; A
        +pat p_la2
        +pat p_la3
        +pat p_la4
        +pat p_la1
        +pat p_la6
        +pat p_la7
        +pat p_la8
        +bar 12, p_la1                          ; A, an octave up
        +pat p_la2
        +pat p_la3
        +pat p_la4o
        +pat p_la1
        +pat p_la6
        +pat p_la7
        +pat p_la8o
        +bar 0, p_lb1                           ; B
        +pat p_lb2
        +pat p_lb3
        +pat p_lb4
        +pat p_lb5
        +pat p_lb6
        +pat p_lb7
        +pat p_lb8
        +pat p_lg1                              ; break
        +pat p_lg2
        +pat p_lg3
        +pat p_lg4
        +bar 2, p_la1                           ; A, a tone up
        +pat p_la2
        +pat p_la3
        +pat p_la4
        +pat p_la1
        +pat p_la6
        +pat p_la7
        +bar 0, p_la8                           ; back on E for the way home
        +loop ol_i1, .i1

ol_i2   +bar 0, p_bass_intro
        +bar -4, p_bass_intro
        +bar 3, p_bass_intro
        +bar -2, p_bass_intro
.i2     +cut $18
        +bar 0, p_bass_eighths
        +bar -4, p_bass_eighths
        +bar 3, p_bass_eighths
        +bar -2, p_bass_eighths
        +bar 0, p_bass_eighths
        +bar -4, p_bass_eighths
        +bar -2, p_bass_eighths
        +bar -5, p_bass_eighths
        +bar 0, p_bass_drive
        +bar -4, p_bass_drive
        +bar 3, p_bass_drive
        +bar -2, p_bass_drive
        +bar 0, p_bass_drive
        +bar -4, p_bass_drive
        +bar -2, p_bass_drive
        +bar -5, p_bass_drive
        +bar 5, p_bass_drive
        +bar 0, p_bass_drive
        +bar 5, p_bass_drive
        +bar -5, p_bass_drive
        +bar -4, p_bass_drive
        +bar -2, p_bass_drive
        +bar 0, p_bass_drive
        +bar -5, p_bass_drive
        +bar 0, p_bass_break
        +bar 0, p_bass_intro
        +bar -4, p_bass_intro
        +bar -2, p_bass_rise
        +cut $30
        +bar 2, p_bass_drive
        +bar -2, p_bass_drive
        +bar 5, p_bass_drive
        +bar 0, p_bass_drive
        +bar 2, p_bass_drive
        +bar -2, p_bass_drive
        +bar 0, p_bass_drive
        +bar -5, p_bass_drive
        +loop ol_i2, .i2

ol_i3   +bar 0, p_ao_min
        +bar -4, p_ao_maj
        +bar 3, p_ao_maj
        +bar -2, p_ao_maj
.i3     +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_fill
        +bar 0, p_da_min
        +bar -4, p_da_maj
        +bar 3, p_da_maj
        +bar -2, p_da_maj
        +bar 0, p_da_min
        +bar -4, p_da_maj
        +bar -2, p_da_maj
        +bar -5, p_fa_maj
        +bar 5, p_da_min
        +bar 0, p_da_min
        +bar 5, p_da_min
        +bar -5, p_da_maj
        +bar -4, p_da_maj
        +bar -2, p_da_maj
        +bar 0, p_da_min
        +bar -5, p_fa_maj
        +bar 0, p_ka_min
        +bar 0, p_ka_min
        +bar -4, p_ka_maj
        +pat p_roll
        +bar 2, p_da_min
        +bar -2, p_da_maj
        +bar 5, p_da_maj
        +bar 0, p_da_maj
        +bar 2, p_da_min
        +bar -2, p_da_maj
        +bar 0, p_da_maj
        +bar -5, p_fa_maj
        +loop ol_i3, .i3
