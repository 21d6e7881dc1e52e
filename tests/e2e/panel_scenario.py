#!/usr/bin/env python3
"""The control panel end to end under Wine and Xvfb, driving the emulated device.

The panel runs from a folder laid out as an installation leaves it (the reference OEM kit, the panel,
the stand-in SDK library), with the per-user copy of the configuration the installer makes. The chip
is plugged and unplugged with the chip tool, the panel is clicked and its tray menu used through the
panel driver, and every state is kept as a screenshot in the output folder.
"""

import argparse
import re
import shutil
import struct
import subprocess
import sys
import time
from pathlib import Path

from PIL import Image, ImageChops

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "wine"))
from wine_session import place_user_config, start_xvfb, wine_environment  # noqa: E402

# How long any one awaited condition may take. Generous, so that a slow or busy machine stays green; a
# condition that never comes still fails, only later.
TIMEOUT = 90
# Screenshots this far apart that agree mean the panel has finished drawing.
SETTLE_INTERVAL = 0.4
# Fewer differing pixels than this count as the same picture.
SAME_PIXELS = 50


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Scenario:
    def __init__(self, args):
        self.programs = [Path(p) for p in args.programs]
        self.kit = Path(args.kit)
        self.work = Path(args.work)
        self.out = Path(args.out)
        self.program = self.work / "program"
        self.xvfb = None
        self.panel = None
        self.panel_log = None
        self.env = wine_environment(self.work)
        self.env["TONVIO_EMULATED_DEVICE"] = "1"
        self.shots = {}

    # --- set-up
    def lay_out(self):
        shutil.rmtree(self.work, ignore_errors=True)
        shutil.rmtree(self.out, ignore_errors=True)
        self.out.mkdir(parents=True)
        (self.work / "home").mkdir(parents=True)
        shutil.copytree(self.kit, self.program)
        for program in self.programs:
            check(program.is_file(), f"{program} is not built")
            shutil.copy(program, self.program / program.name)
        # One recording device: ALSA's null device, its samples replaced by those in "capture.raw" (signed
        # 16-bit, mono, 8 kHz): silence, until the microphone step feeds a tone.
        self.capture_file = self.work / "capture.raw"
        self.feed_capture(0)
        (self.work / "home" / ".asoundrc").write_text(
            f'pcm.fed {{ type file slave.pcm "null" file "/dev/null" infile "{self.capture_file}" format "raw" }}\n'
            'pcm.!default { type plug slave { pcm "fed" format S16_LE rate 8000 channels 1 } }\n'
            'ctl.!default { type hw card 0 }\n')
        # The plug-in the kit offers, where Setup would place it (the installer's scenarios install it).
        standin = self.program / "TonvioPluginStandIn.exe"
        if standin.exists():
            shutil.move(standin, self.program / "Plugin" / "TonvioEffects" / "TonvioEffects.exe")

    def start_display(self, width, height):
        self.stop_display()
        try:
            self.xvfb = start_xvfb(self.env, width, height)
        except RuntimeError as failure:
            raise Failure(str(failure))

    def stop_display(self):
        if self.xvfb is not None:
            self.wine_server("-k")
            self.xvfb.terminate()
            self.xvfb.wait()
            self.xvfb = None

    def wait_until(self, condition, what, seconds=TIMEOUT):
        """Polls `condition` until it gives a true value, which it returns; fails after `seconds`."""
        deadline = time.time() + seconds
        while True:
            result = condition()
            if result:
                return result
            if time.time() > deadline:
                raise Failure(f"waited {seconds} s for {what}")
            time.sleep(0.2)

    def wine_server(self, flag):
        subprocess.run(["wineserver", flag], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def boot_prefix(self):
        subprocess.run(["wineboot", "-i"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=240, check=True)
        self.wine_server("-w")
        self.user_config = place_user_config(self.kit, self.wine_text)

    def wine_run(self, command):
        """Runs a Windows program to its end: its exit code and its output. The output goes through files,
        not pipes, since the Wine processes a program starts can keep a pipe open long after it ended."""
        out = self.work / "last-output.txt"
        err = self.work / "last-errors.txt"
        with open(out, "w") as stdout, open(err, "w") as stderr:
            code = subprocess.run(["wine"] + command, env=self.env, stdout=stdout, stderr=stderr, timeout=120,
                                  cwd=self.program).returncode
        return code, out.read_text(errors="replace").replace("\r", "").strip(), err.read_text(errors="replace")

    def wine_text(self, command):
        return self.wine_run(command)[1]

    # --- the chip and the panel
    def tool(self, *command):
        return self.wine_text(["TonvioChipTool.exe"] + list(command))

    def driver(self, *command):
        code, output, errors = self.wine_run(["tonvio_panel_driver.exe"] + list(command))
        check(code == 0, f"panel driver {command}: {errors.strip()[-300:]}")
        return output

    def start_panel(self):
        self.panel_log = open(self.out / "panel-debug.log", "a")
        # This Wine reports OutputDebugString on its exception channel.
        env = dict(self.env, WINEDEBUG="-all,warn+seh")
        self.panel = subprocess.Popen(["wine", "TonvioApp.exe", "-servicestart"], env=env, cwd=self.program,
                                      stdout=self.panel_log, stderr=self.panel_log)
        left, top, width, height = map(int, self.driver("find", str(TIMEOUT)).split())
        self.rect = (left, top, width, height)

    def stop_panel(self):
        self.driver("exit")
        try:
            self.panel.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the panel did not end on its exit message")
        self.panel_log.close()
        self.wine_server("-w")

    def debug_lines(self):
        """The panel's debug output so far, one entry per line it wrote."""
        log = (self.out / "panel-debug.log").read_text(errors="replace")
        return re.findall(r'OutputDebugString[AW] "(.*?)(?:\\n)?"$', log, re.M)

    def capture(self, path):
        left, top, width, height = self.rect
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", "-crop",
                        f"{width}x{height}+{left}+{top}", "+repage", str(path)], check=True, env=self.env)
        return Image.open(path).convert("RGB")

    def shot(self, name, unlike=None, like=None):
        """Keeps the panel as `name` once it has finished drawing: two screenshots in a row agree and, when
        asked, the picture differs from the shot `unlike` or matches the shot `like`. After the time-out
        the last screenshot is kept all the same, for the checks that follow to judge."""
        path = self.out / f"{name}.png"
        wanted_unlike = Image.open(self.shots[unlike]).convert("RGB") if unlike else None
        wanted_like = Image.open(self.shots[like]).convert("RGB") if like else None
        previous = self.capture(path)
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            time.sleep(SETTLE_INTERVAL)
            current = self.capture(path)
            # A picture of one colour is a window not drawn yet (or the empty screen), never the panel.
            drawn = any(low != high for low, high in current.getextrema())
            settled = drawn and self.pixels_apart(previous, current) < SAME_PIXELS
            previous = current
            if (settled and (wanted_unlike is None or self.pixels_apart(current, wanted_unlike) >= SAME_PIXELS)
                    and (wanted_like is None or self.pixels_apart(current, wanted_like) < SAME_PIXELS)):
                break
        self.shots[name] = path
        return path

    @staticmethod
    def pixels_apart(a, b):
        if a.size != b.size:
            return a.size[0] * a.size[1]
        diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 16 else 0)
        return sum(1 for v in diff.getdata() if v)

    def differing_pixels(self, first, second):
        return self.pixels_apart(Image.open(self.shots[first]).convert("RGB"),
                                 Image.open(self.shots[second]).convert("RGB"))

    def expect_different(self, first, second, what):
        check(self.differing_pixels(first, second) >= SAME_PIXELS, f"{what}: {first} and {second} look the same")

    def expect_same(self, first, second, what):
        changed = self.differing_pixels(first, second)
        check(changed < SAME_PIXELS, f"{what}: {first} and {second} differ in {changed} pixels")

    def count_lines(self, line):
        return sum(1 for written in self.debug_lines() if written == line)

    def wait_for_line(self, line, after=0):
        self.wait_until(lambda: self.count_lines(line) > after, f"the panel to write {line!r}")

    def tab_centre(self, resolution, key):
        """The centre of a skin picture (a page tab, a button), in client coordinates, from the skin that
        the panel shows."""
        skin = self.program / "Skin" / resolution / "Graphite" / "SkinSetting.ini"
        value = re.search(rf"^{key}=(.*)$", skin.read_text(), re.M).group(1).split(",")
        left, top, width, height = (int(v) for v in value[1:5])
        return str(left + width // 2), str(top + height // 2)

    def wait_for_choice(self, key, value):
        self.wait_until(lambda: self.user_choice(key) == value,
                        f"{key} to become {value!r} (it is {self.user_choice(key)!r})")

    def user_choice(self, key):
        text = self.user_config.read_bytes().decode("utf-16" if self.user_config.read_bytes()[:2] == b"\xff\xfe"
                                                    else "cp1252")
        match = re.search(rf"^{key}=(.*)$", text, re.M)
        return match.group(1).strip() if match else ""

    # --- the scenario
    def hot_plug(self):
        self.tool("reset")
        self.tool("unplug")
        self.start_panel()
        self.wait_for_line("SearchDevicePresent = 0")
        self.shot("1920x1080-1-no-device")

        self.tool("clear-requests")
        self.tool("plug")
        self.wait_for_line("***** KVQ_Set_DEVICE_SYMBOLIC_NAME Success *****")
        # The chip itself says when the panel has made it the active device.
        def activated():
            requests = self.tool("requests")
            return requests if re.search(r"DLLQZ_SetActive_Device.*(4D2F.*4802|19759.*18434)", requests) else None

        requests = self.wait_until(activated, "a DLLQZ_SetActive_Device with the device's IDs in the request record")
        (self.out / "requests-after-plug.txt").write_text(requests)
        self.shot("1920x1080-2-active", unlike="1920x1080-1-no-device")
        self.expect_different("1920x1080-1-no-device", "1920x1080-2-active", "plugging in")

        self.tool("unplug")
        self.shot("1920x1080-3-unplugged", unlike="1920x1080-2-active")
        self.expect_different("1920x1080-2-active", "1920x1080-3-unplugged", "unplugging")
        check(self.panel.poll() is None, "the panel ended when the device went")

        arrivals = self.count_lines("DeviceArrival1")
        self.tool("plug")
        self.wait_for_line("DeviceArrival1", after=arrivals)
        self.shot("1920x1080-4-plugged-again", like="1920x1080-2-active")
        self.expect_same("1920x1080-2-active", "1920x1080-4-plugged-again", "plugging in again")

    def registers(self, address, count):
        """The chip's registers from `address` on, as the chip tool shows them."""
        values = []
        for line in self.tool("registers", f"{address:X}", str(count)).splitlines():
            values += [int(byte, 16) for byte in line.split(":", 1)[1].split()]
        return values

    def sound_state(self):
        return dict(line.split(" ", 1) for line in self.tool("sound").splitlines() if " " in line)

    def expect_registers(self, address, expected, what):
        """Waits until the chip's registers hold `expected`; the gesture's writes may still be on their way."""
        try:
            self.wait_until(lambda: self.registers(address, len(expected)) == expected, what)
        except Failure:
            raise Failure(f"{what}: registers {address:X}.. are {[hex(v) for v in self.registers(address, len(expected))]}"
                          f", not {[hex(v) for v in expected]}")

    def equalizer(self, resolution):
        """Gestures on the EQ page, each checked in the chip's registers and SDK state."""
        self.driver("click", *self.tab_centre(resolution, "PageEQUpImage"))
        self.shot("1920x1080-eq-before")
        # 60 Hz to the top of its track: gain 2559 (0x9FF) in 0x120/0x121.
        x, y = self.tab_centre(resolution, "EQ60HzSliderImage")
        self.driver("drag", x, y, "0", "-300")
        self.expect_registers(0x120, [0xFF, 0x09], "60 Hz to the top")
        # 300 Hz down a quarter of the track (0x300), then back to the middle: flat 0x400 again.
        x, y = self.tab_centre(resolution, "EQ300HzSliderImage")
        self.driver("drag", x, y, "0", "57")
        self.expect_registers(0x122, [0x00, 0x03], "300 Hz down")
        self.driver("drag", x, str(int(y) + 57), "0", "-57")
        self.expect_registers(0x122, [0x00, 0x04], "300 Hz to the middle")
        self.shot("1920x1080-eq-dragged", unlike="1920x1080-eq-before")
        self.expect_different("1920x1080-eq-before", "1920x1080-eq-dragged", "dragging the bands")

        # S2 is flat: nothing is written, and the device's equalizer goes off with it.
        self.driver("click", *self.tab_centre(resolution, "EQS2ImageUp"))
        self.wait_until(lambda: self.sound_state().get("eq-enabled") == "0", "a flat S2 switching the equalizer off")
        check(self.registers(0x120, 2) == [0xFF, 0x09], "selecting a flat preset wrote the gain registers")
        self.shot("1920x1080-eq-s2", unlike="1920x1080-eq-dragged")
        # Back to S1: its record is written whole; RESET then makes it flat on the chip.
        self.driver("click", *self.tab_centre(resolution, "EQS1ImageUp"))
        self.shot("1920x1080-eq-s1", like="1920x1080-eq-dragged")
        self.driver("click", *self.tab_centre(resolution, "EQResetImageUp"))
        self.expect_registers(0x120, [0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0xE4], "RESET")
        self.shot("1920x1080-eq-reset", like="1920x1080-eq-before")

        # 3D-EN: the SDK's 3D state and bit 7 of register 0x100.
        self.driver("click", *self.tab_centre(resolution, "EQ3DENImageUp"))
        self.wait_until(lambda: self.sound_state().get("3d-enabled") == "1", "3D-EN switching 3D on")
        self.wait_until(lambda: self.registers(0x100, 1)[0] & 0x80, "3D-EN setting bit 7 of register 0x100")
        self.driver("click", *self.tab_centre(resolution, "EQ3DENImageUp"))
        self.wait_until(lambda: self.sound_state().get("3d-enabled") == "0", "3D-EN switching 3D off again")

    def virtual_block(self):
        """The speaker block the chip holds: (factor, angle) per speaker, as the chip tool decodes it."""
        speakers = {}
        for line in self.tool("sound").splitlines():
            if line.startswith("virtual-speaker "):
                _, index, factor, angle = line.split()
                speakers[int(index)] = (float(factor), float(angle))
        return [speakers[i] for i in range(8)]

    def virtual71(self, resolution):
        """The speaker ring: one speaker dragged, the ring rotated and stopped, then RESET, each read back
        from the block the chip holds."""
        self.driver("click", *self.tab_centre(resolution, "PageVirtual7p1UpImage"))
        self.shot("1920x1080-virtual-before")
        start = self.virtual_block()
        # The start-up reset stood C straight above the centre, 1.6 x (R / 2) away; 40 pixels down brings
        # it that much nearer.
        skin = (self.program / "Skin" / resolution / "Graphite" / "SkinSetting.ini").read_text()
        radius = int(re.search(r"^VirtualCenter=(.*)$", skin, re.M).group(1).split(",")[2])
        near = 1.6 * (radius // 2) - 40
        x, y = self.tab_centre(resolution, "VirtualCImage")
        self.driver("drag", x, y, "0", "40")
        self.wait_until(lambda: abs(self.virtual_block()[2][0] - 1.7 * near / radius) < 1e-3,
                        "the dragged speaker's factor on the chip")
        check(self.virtual_block()[3:] == start[3:], "dragging C moved other speakers on the chip")
        self.shot("1920x1080-virtual-dragged", unlike="1920x1080-virtual-before")

        # CW turns every speaker on; pressed again it stops, and the chip keeps the last angles.
        dragged = self.virtual_block()
        cw = self.tab_centre(resolution, "VirtualClockwiseUpImage")
        self.driver("click", *cw)
        self.wait_until(lambda: all(now[1] != was[1] for now, was in zip(self.virtual_block(), dragged)),
                        "CW turning every speaker")
        time.sleep(0.5)
        self.driver("click", *cw)
        stopped = self.virtual_block()
        time.sleep(0.5)
        check(self.virtual_block() == stopped, "the ring went on turning after CW was pressed again")
        self.shot("1920x1080-virtual-rotated", unlike="1920x1080-virtual-dragged")

        # RESET: the default ring again, as the start-up left it.
        self.driver("click", *self.tab_centre(resolution, "VirtualResetUpImage"))
        self.wait_until(lambda: self.virtual_block() == start, "RESET putting the default ring back on the chip")
        self.shot("1920x1080-virtual-reset", like="1920x1080-virtual-before")

    ENC_KEY = r"HKLM\SOFTWARE\KVQ 48xx Software"

    def registry_dword(self, key, name):
        """A DWORD under `key` in the 32-bit registry view, where the panel keeps its values, or None."""
        output = self.wine_text(["reg", "query", key, "/v", name, "/reg:32"])
        match = re.search(rf"{re.escape(name)}\s+REG_DWORD\s+0x([0-9a-fA-F]+)", output)
        return int(match.group(1), 16) if match else None

    def noise_and_voice(self, resolution):
        """Noise cancellation and the voice effect: the device's level stored in the registry makes both
        available at its next arrival; the slider, the mode tiles and the hardware button are each read
        back from the chip and the registry."""
        self.wine_text(["reg", "add", self.ENC_KEY + r"\EncValueMap", "/v", "VID_4D2F&PID_4802", "/t", "REG_DWORD",
                        "/d", "15", "/f", "/reg:32"])
        arrivals = self.count_lines("DeviceArrival1")
        self.tool("unplug")
        self.tool("plug")
        self.wait_for_line("DeviceArrival1", after=arrivals)
        self.wait_until(lambda: self.sound_state().get("enc-enabled") == "1", "a stored level switching ENC on")
        self.wait_until(lambda: self.sound_state().get("enc-level") == "15", "the stored level sent to the chip")

        self.driver("click", *self.tab_centre(resolution, "PageENCUpImage"))
        self.shot("1920x1080-enc-before")
        # Level 15 stands the knob half-way down its travel; 60 pixels up gives
        # trunc((bottom - top) / (travel / 30)) = 22.
        skin = (self.program / "Skin" / resolution / "Graphite" / "SkinSetting.ini").read_text()
        top_limit, travel = (int(v) for v in re.search(r"^ENCSlider=(.*)$", skin, re.M).group(1).split(","))
        knob = re.search(r"^ENCSliderImage=(.*)$", skin, re.M).group(1).split(",")
        x = int(knob[1]) + int(knob[3]) // 2
        y = top_limit + int(travel - travel * 15 / 30) + int(knob[4]) // 2
        self.driver("drag", str(x), str(y), "0", "-60")
        level = int((travel - int(travel - travel * 15 / 30) + 60) / (travel / 30))
        self.wait_until(lambda: self.sound_state().get("enc-level") == str(level), f"the dragged level {level} on the chip")
        self.wait_until(lambda: self.registry_dword(self.ENC_KEY + r"\EncValueMap", "VID_4D2F&PID_4802") == level,
                        "the dragged level in the registry")
        self.shot("1920x1080-enc-dragged", unlike="1920x1080-enc-before")

        # The hardware button: the first report after start is ignored, then every press (its line's
        # bit clear) toggles ENC once and a release (bit set) does nothing.
        presses = [("00", "00", "04", "00", "00"), ("00", "00", "00", "00", "00"), ("00", "00", "04", "00", "00")]
        for report in presses:
            reports = self.count_lines("Current = ")
            self.tool("press", *report)
            self.wait_for_line("Current = ", after=reports)
        self.wait_until(lambda: self.sound_state().get("enc-enabled") == "0", "the button switching ENC off")
        time.sleep(1)
        check(self.sound_state().get("enc-enabled") == "0", "the button toggled ENC more than once")
        self.shot("1920x1080-enc-button", unlike="1920x1080-enc-dragged")

        self.driver("click", *self.tab_centre(resolution, "PageVMEffectUpImage"))
        self.shot("1920x1080-voice-before")
        self.driver("click", *self.tab_centre(resolution, "VMFunctionUpImage"))
        self.wait_until(lambda: self.sound_state().get("voice-enabled") == "1", "the voice effect switched on")
        self.driver("click", *self.tab_centre(resolution, "VMEffect3UpImage"))
        self.wait_until(lambda: self.sound_state().get("voice-offset") == "-10", "mode 3's offset in the voice block")
        check(self.sound_state().get("voice-block-enabled") == "1", "the voice block carries the switch")
        self.wait_until(lambda: self.registry_dword(self.ENC_KEY, "VoiceMagicLevel") == 2, "mode 3 in the registry")
        self.shot("1920x1080-voice-mode3", unlike="1920x1080-voice-before")

    def effects_and_mic(self, resolution):
        """Each room effect reaches the filter driver, and Monitor (register mode) the chip's registers."""
        self.driver("click", *self.tab_centre(resolution, "PageEffectUpImage"))
        self.shot("1920x1080-effect-before")
        buttons = ["EffectButtonNonImageUp", "EffectButtonTheaterImageUp", "EffectButtonStoneGalleryImageUp",
                   "EffectButtonLivingroomImageUp", "EffectButtonBathroomImageUp"]
        for index, key in enumerate(buttons):
            self.tool("clear-requests")
            self.driver("click", *self.tab_centre(resolution, key))
            self.wait_until(lambda: re.search(rf"^room-effect {index} switch 1$", self.tool("status"), re.M),
                            f"effect {index + 1} selected and switched on the filter driver")
        self.shot("1920x1080-effect-last", unlike="1920x1080-effect-before")

        self.driver("click", *self.tab_centre(resolution, "PageMicUpImage"))
        self.shot("1920x1080-mic")
        monitor = self.tab_centre(resolution, "MicMonitorImageUp")
        self.driver("click", *monitor)
        self.expect_registers(0x200, [0x04], "Monitor writing 0x04 to 0x200")
        self.expect_registers(0x230, [0x20], "Monitor switching 0x230 on")
        self.shot("1920x1080-mic-monitor", unlike="1920x1080-mic")
        self.driver("click", *monitor)
        self.expect_registers(0x230, [0x00], "Monitor switching 0x230 off")
        self.shot("1920x1080-mic-monitor-off", like="1920x1080-mic")
        self.microphone_gain(resolution)

    def microphone_gain(self, resolution):
        """The mic slider sets the recording endpoint's volume. This Wine keeps the endpoint's volume
        unimplemented (E_NOTIMPL, for reading too, so the gain shows 0 until it is moved): the request is
        read where it lands, in the Core Audio call that the panel reports refused, with the level the
        knob stands for."""
        skin = (self.program / "Skin" / resolution / "Graphite" / "SkinSetting.ini").read_text()
        top_limit, travel = (int(v) for v in re.search(r"^MicSlider=(.*)$", skin, re.M).group(1).split(","))
        knob = re.search(r"^MicSliderImage=(.*)$", skin, re.M).group(1).split(",")
        x = int(knob[1]) + int(knob[3]) // 2
        y = top_limit + travel + int(knob[4]) // 2
        self.driver("drag", str(x), str(y), "0", str(-travel // 2))
        gain = (travel // 2) * 100 // travel
        line = f"***** IAudioEndpointVolume::SetMasterVolumeLevelScalar({gain / 100:.2f}) failed, error 0x80004001 *****"
        self.wait_for_line(line)
        requests = [l for l in self.debug_lines() if "SetMasterVolumeLevelScalar" in l]
        check(requests[-1] == line, f"the last volume request is {requests[-1]!r}, not {line!r}")
        self.shot("1920x1080-mic-gain", unlike="1920x1080-mic-monitor-off")

    def feed_capture(self, amplitude):
        """What the recording device hears from each of its openings on, for ten minutes: a 500 Hz square
        wave of `amplitude` (of 32767), silence for 0. (Past the file's end the device would deliver
        whatever its buffer held before, not silence.)"""
        period = struct.pack("<h", amplitude) * 8 + struct.pack("<h", -amplitude) * 8
        partial = self.capture_file.with_suffix(".partial")
        partial.write_bytes(period * (8000 * 600 // 16))
        partial.replace(self.capture_file)

    def meter_width(self, name, resolution):
        """How wide the Mic page's level meter shows in the shot `name` (up to its last lit column), and
        the meter's full width."""
        skin = (self.program / "Skin" / resolution / "Graphite" / "SkinSetting.ini").read_text()
        left, top, width, height = (int(v) for v in
                                    re.search(r"^MicProgressImage=(.*)$", skin, re.M).group(1).split(",")[1:5])
        meter = Image.open(self.shots[name]).convert("L").crop((left, top, left + width, top + height))
        lit = [x for x in range(width) if max(meter.getpixel((x, y)) for y in range(height)) > 100]
        return (lit[-1] + 1 if lit else 0), width

    def microphone_meter(self, resolution):
        """The level meter while the Mic page is open. A tone of amplitude 2048 reaches the panel as 8-bit
        samples 8 from the middle: level 376 x 2 x 8 / 128 = 47, so 4 x 46 + 10 = 194 pixels of 376.
        Silence leaves it empty."""
        eq = self.tab_centre(resolution, "PageEQUpImage")
        mic = self.tab_centre(resolution, "PageMicUpImage")
        self.feed_capture(2048)
        self.driver("click", *eq)
        self.driver("click", *mic)
        time.sleep(2)
        self.shot("1920x1080-mic-fed")
        fed, full = self.meter_width("1920x1080-mic-fed", resolution)
        check(170 <= fed <= 220, f"the fed tone shows {fed} of the meter's {full} pixels, not about 194")
        self.feed_capture(0)
        self.driver("click", *eq)
        self.driver("click", *mic)
        time.sleep(2)
        self.shot("1920x1080-mic-silence", unlike="1920x1080-mic-fed")
        silent, full = self.meter_width("1920x1080-mic-silence", resolution)
        check(silent == 0, f"silence shows {silent} of the meter's {full} pixels")
        self.driver("click", *eq)

    def pages(self, resolution, prefix):
        tabs = ["PageEQUpImage", "PageEffectUpImage", "PageMicUpImage", "PageVirtual7p1UpImage",
                "PageLEDUpImage", "PageENCUpImage", "PageVMEffectUpImage"]
        previous = None
        for tab in tabs:
            self.driver("click", *self.tab_centre(resolution, tab))
            name = f"{prefix}-page-{tab[4:-7]}"
            self.shot(name, unlike=previous)
            if previous is not None:
                self.expect_different(previous, name, f"selecting {tab}")
            previous = name
            self.close_led_dialog_after(resolution, tab)
        self.driver("click", *self.tab_centre(resolution, "PageEQUpImage"))
        self.shot(f"{prefix}-page-EQ-again", unlike=previous)

    def about_box(self, resolution):
        self.shot("1920x1080-before-about")
        self.driver("click", *self.tab_centre(resolution, "Menu3ImageUp"))
        self.driver("find-dialog", str(TIMEOUT))
        self.shot("1920x1080-about", unlike="1920x1080-before-about")
        self.expect_different("1920x1080-before-about", "1920x1080-about", "opening the about box")
        self.driver("close-dialog")
        self.shot("1920x1080-about-closed", like="1920x1080-before-about")
        self.expect_same("1920x1080-before-about", "1920x1080-about-closed", "closing the about box")

    def plugin(self):
        """The "Plugin" menu starts the kit's plug-in; the panel hides while it runs, and a restore from the
        tray brings it back once the plug-in has ended. (That a restore while it runs keeps the panel hidden
        is pinned by the native tests.)"""
        self.shot("1920x1080-before-plugin")
        self.driver("tray-menu", "down,down,down,right,enter")
        self.driver("plugin-window", str(TIMEOUT))
        self.driver("panel-hidden", str(TIMEOUT))
        check(self.count_lines("WM_APP_EXIT_EFFECT") >= 2, "the plug-in start asked running plug-ins to end twice")
        check(any(line.endswith("Plugin\\\\TonvioEffects\\\\TonvioEffects.exe") for line in self.debug_lines()),
              "the plug-in's path in the debug output")
        self.driver("close-plugin")
        # Its end broadcasts the resume message: now a restore shows the panel.
        time.sleep(1)
        self.driver("tray-restore")
        self.driver("find", str(TIMEOUT))
        self.shot("1920x1080-after-plugin", like="1920x1080-before-plugin")
        self.expect_same("1920x1080-before-plugin", "1920x1080-after-plugin", "the panel back after the plug-in")

    def led_state(self):
        return dict(line.split(" ", 1) for line in self.tool("led").splitlines() if " " in line)

    def led(self, resolution):
        """The LED dialog that the kit's default skin opens from the LED tab, then the LED page of the skin
        that shows it; every gesture read back from the LED controller."""
        self.led_dialog(resolution)
        self.led_page(resolution)
        (self.out / "led-after-page.txt").write_text(self.tool("led"))

    def led_page_mode(self, resolution, skin="Graphite"):
        text = (self.program / "Skin" / resolution / skin / "SkinSetting.ini").read_text()
        return re.search(r"^LEDPageMode=(.*)$", text, re.M).group(1).strip()

    def close_led_dialog_after(self, resolution, tab):
        """A click on the LED tab of a skin without the LED page opens the LED dialog: Escape closes it."""
        if tab == "PageLEDUpImage" and self.led_page_mode(resolution) != "1":
            self.driver("led-dialog", str(TIMEOUT))
            self.driver("keys", "escape")
            self.driver("led-dialog-gone", str(TIMEOUT))

    def led_dialog_shot(self, name, unlike=None):
        """Keeps the LED dialog's window as `name`, as `shot` keeps the panel."""
        panel, self.rect = self.rect, self.dialog_rect
        try:
            return self.shot(name, unlike=unlike)
        finally:
            self.rect = panel

    def expect_led(self, expected, what):
        """Waits until the LED controller shows every value of `expected`."""
        def matches():
            state = self.led_state()
            return all(state.get(key) == value for key, value in expected.items())
        try:
            self.wait_until(matches, what)
        except Failure:
            state = self.led_state()
            raise Failure(f"{what}: " + ", ".join(f"{key} is {state.get(key)}, not {value}"
                                                  for key, value in expected.items() if state.get(key) != value))

    def dialog_checked(self, caption):
        return self.driver("dialog-checked", caption) == "1"

    def led_dialog(self, resolution):
        check(self.led_page_mode(resolution) == "0", "the kit's default skin opens the LED dialog")
        self.shot("1920x1080-led-before-dialog")
        sent = int(self.led_state()["master-commands"])
        self.driver("click", *self.tab_centre(resolution, "PageLEDUpImage"))
        self.dialog_rect = tuple(map(int, self.driver("led-dialog", str(TIMEOUT)).split()))
        # Showing it sends the step value with the dialog's time (the LED page's is 50), on the master path.
        self.wait_until(lambda: int(self.led_state()["master-commands"]) > sent, "the dialog's first command")
        self.expect_led({"master-step": "7", "master-time": "500"}, "the dialog's step command")
        self.led_dialog_shot("1920x1080-led-dialog")
        check(self.dialog_checked("LED Off") and self.dialog_checked("Master") and self.dialog_checked("LED All"),
              "the dialog opens with LED Off, Master and LED All checked")

        # "Breathe" while the LEDs are off: Mode (all, 4, its track bar's 1), and 500 ms later Mode (all, 1, 0).
        self.driver("dialog-click", "LED Off")
        self.expect_led({"master-led1-off": "1", "master-led2-off": "1"}, "LED Off on both LEDs")
        self.tool("clear-requests")
        self.driver("dialog-click", "Breathe")
        self.wait_until(lambda: re.search(r"SetRGB_Mode\(58, 0, 4, 1, 500\).*SetRGB_Mode\(58, 0, 1, 0, 500\)",
                                          self.tool("requests"), re.S),
                        "Breathe, then the LEDs on again, in the request record")
        self.expect_led({"master-led1-mode": "4", "master-led2-mode": "4", "master-led1-off": "0",
                         "master-led2-off": "0"}, "Breathe on both LEDs")
        # Its track bar: the command thread re-sends the mode with the new speed.
        speed = self.driver("dialog-slide", "Breathe", "205")
        self.expect_led({"master-led1-parameter": speed, "master-led2-parameter": speed},
                        "the breathe speed on both LEDs")
        self.led_dialog_shot("1920x1080-led-dialog-breathe", unlike="1920x1080-led-dialog")

        # The slave path and LED2: choosing them sends nothing; what follows goes there alone.
        self.driver("dialog-click", "Slave")
        self.driver("dialog-click", "LED2")
        check(self.dialog_checked("Slave") and not self.dialog_checked("Master"), "Slave checked, Master not")
        check(self.dialog_checked("LED2") and not self.dialog_checked("LED All"), "LED2 checked, LED All not")
        before = self.led_state()
        time.sleep(1)
        check(self.led_state() == before, "choosing the path and the LED sent a command")
        self.driver("dialog-click", "Rainbow")
        self.expect_led({"slave-led2-mode": "5", "slave-led2-parameter": "1"}, "Rainbow on the slave's LED2")
        speed = self.driver("dialog-slide", "Rainbow", "55")
        self.expect_led({"slave-led2-parameter": speed}, "the rainbow speed on the slave's LED2")
        after = self.led_state()
        check(after["slave-led1-mode"] == before["slave-led1-mode"], "the slave's LED1 changed")
        check({k: v for k, v in after.items() if k.startswith("master-")} ==
              {k: v for k, v in before.items() if k.startswith("master-")}, "the master path changed")
        self.led_dialog_shot("1920x1080-led-dialog-slave", unlike="1920x1080-led-dialog-breathe")

        # "Close": the dialog goes, its thread with it, and the main window takes the mouse again.
        self.driver("dialog-click", "Close")
        self.driver("led-dialog-gone", str(TIMEOUT))
        closed = self.tool("led")
        self.shot("1920x1080-led-dialog-closed", like="1920x1080-led-before-dialog")
        self.expect_same("1920x1080-led-before-dialog", "1920x1080-led-dialog-closed", "closing the LED dialog")
        check(self.tool("led") == closed, "the LED controller was sent to after the dialog closed")
        (self.out / "led-after-dialog.txt").write_text(closed)

        # Opened again it keeps the LED number and the path, and shows on the slave path.
        self.driver("click", *self.tab_centre(resolution, "PageLEDUpImage"))
        self.driver("led-dialog", str(TIMEOUT))
        self.expect_led({"slave-step": "7", "slave-time": "500"}, "the step command on the slave path")
        check(self.dialog_checked("LED2") and self.dialog_checked("Slave"), "LED2 and Slave kept for the next showing")
        self.driver("keys", "escape")
        self.driver("led-dialog-gone", str(TIMEOUT))

    def led_page(self, resolution):
        """The LED page of the kit's other skin: breathe, then its speed slider."""
        check(self.led_page_mode(resolution, "Ember") == "1", "the kit's Ember skin shows the LED page")
        self.driver("tray-menu", "down,down,right,enter")
        self.wait_for_choice("DefaultSkin", "Ember")
        self.driver("click", *self.tab_centre(resolution, "PageLEDUpImage"))
        self.shot("1920x1080-led-page")
        self.tool("clear-requests")
        self.driver("click", *self.tab_centre(resolution, "ColorBreatheCheckUpImage"))
        self.wait_until(lambda: re.search(r"SetRGB_Mode_ById\(58, 0, 4, \d+, 50,", self.tool("requests")),
                        "Breathe from the page in the request record")
        self.expect_led({"master-led1-mode": "4", "master-time": "50"}, "Breathe reaching the LED controller")
        self.shot("1920x1080-led-breathe", unlike="1920x1080-led-page")
        # Half way along its bar (274 pixels of travel): speed 127, re-sent on release.
        x, y = self.tab_centre(resolution, "ColorBreatheSliderUpImage")
        self.driver("drag", x, y, "137", "0")
        self.expect_led({"master-led1-parameter": "127"}, "the breathe slider's speed reaching the LED controller")
        self.shot("1920x1080-led-breathe-speed", unlike="1920x1080-led-breathe")
        self.driver("click", *self.tab_centre(resolution, "PageEQUpImage"))
        self.shot("1920x1080-led-back-to-eq", unlike="1920x1080-led-breathe-speed")
        self.driver("tray-menu", "down,down,right,down,enter")
        self.wait_for_choice("DefaultSkin", "Graphite")

    def sound_setup(self):
        """What a profile puts on the chip: the equalizer's registers and switch register, the SDK's
        switches and blocks, the room effect on the filter driver and the LED controller's first LED. A
        profile switches 3D through the SDK only (its "3d-enabled"); bit 7 of register 0x100 is the
        3D-EN button's own, so it is left out, as are noise cancellation and the voice effect, which a
        profile read takes from the registry."""
        setup = {key: value for key, value in self.sound_state().items() if not key.startswith(("enc-", "voice-"))}
        setup["registers"] = [self.registers(0x100, 1)[0] & 0x7F] + self.registers(0x120, 10)
        setup["room-effect"] = re.search(r"^room-effect (.*)$", self.tool("status"), re.M).group(1)
        led = self.led_state()
        setup["led"] = (led.get("master-led1-mode"), led.get("master-led1-parameter"))
        return setup

    def expect_setup(self, wanted, what):
        try:
            self.wait_until(lambda: self.sound_setup() == wanted, what)
        except Failure:
            now = self.sound_setup()
            raise Failure(f"{what}: " + ", ".join(f"{key} {now.get(key)!r} not {value!r}" for key, value in wanted.items()
                                                  if now.get(key) != value))

    def windows_folder(self, variable):
        return Path(self.wine_text(["winepath.exe", "-u", self.wine_text(["cmd", "/c", "echo", f"%{variable}%"])]))

    def profiles(self, resolution):
        """A set-up saved through the Save dialog, changed, loaded again through the Open dialog, and
        pushed again from LastProfile.ini at the next start: each time the chip must hold the saved set-up."""
        self.driver("click", *self.tab_centre(resolution, "PageEQUpImage"))
        x, y = self.tab_centre(resolution, "EQ60HzSliderImage")
        self.driver("drag", x, y, "0", "-300")
        self.expect_registers(0x120, [0xFF, 0x09], "60 Hz to the top")
        self.driver("click", *self.tab_centre(resolution, "EQ3DENImageUp"))
        self.wait_until(lambda: self.sound_state().get("3d-enabled") == "1", "3D-EN switching 3D on")
        self.driver("click", *self.tab_centre(resolution, "PageEffectUpImage"))
        self.driver("click", *self.tab_centre(resolution, "EffectButtonTheaterImageUp"))
        self.wait_until(lambda: re.search(r"^room-effect 1 switch 1$", self.tool("status"), re.M), "Theater")
        time.sleep(1)
        saved = self.sound_setup()
        (self.out / "profile-saved-setup.txt").write_text(repr(saved))
        self.shot("1920x1080-profile-saved-setup")

        self.driver("click", *self.tab_centre(resolution, "Menu1ImageUp"))
        title = self.driver("file-dialog", "Evening", str(TIMEOUT)).strip()
        profile = self.windows_folder("USERPROFILE") / "Tonvio" / "Evening.ini"
        self.wait_until(profile.is_file, f"the saved profile {profile}")
        text = profile.read_text(errors="replace")
        check(re.search(r"^\[Effect\]\nCurrentEffect=2$", text, re.M), f"the saved profile holds Theater: {text!r}")
        check(re.search(r"^Path=.*\\Evening\.ini\s*$", (self.program / "AudioConfig.cfg").read_text(errors="replace"),
                        re.M), "the saved profile's path under LastINI")

        # Changed on three pages: the band down, 3D off, another effect.
        self.driver("click", *self.tab_centre(resolution, "PageEQUpImage"))
        x, y = self.tab_centre(resolution, "EQ60HzSliderImage")
        self.driver("drag", x, str(int(y) - 114), "0", "150")
        self.wait_until(lambda: self.registers(0x120, 2) != [0xFF, 0x09], "the band moved down")
        self.driver("click", *self.tab_centre(resolution, "EQ3DENImageUp"))
        self.wait_until(lambda: self.sound_state().get("3d-enabled") == "0", "3D-EN switching 3D off")
        self.driver("click", *self.tab_centre(resolution, "PageEffectUpImage"))
        self.driver("click", *self.tab_centre(resolution, "EffectButtonBathroomImageUp"))
        self.wait_until(lambda: re.search(r"^room-effect 4 switch 1$", self.tool("status"), re.M), "Bathroom")
        check(self.sound_setup() != saved, "the changes did not reach the chip")

        self.driver("click", *self.tab_centre(resolution, "Menu2ImageUp"))
        opened = self.driver("file-dialog", "Evening.ini", str(TIMEOUT)).strip()
        check(opened != title, f"Load opened the same dialog as Save ({title!r})")
        self.expect_setup(saved, "the loaded profile on the chip")
        self.shot("1920x1080-profile-loaded", like="1920x1080-profile-saved-setup")

        # The exit saves LastProfile.ini and returns the chip to its defaults; the next start pushes it again.
        self.stop_panel()
        last = self.user_config.parent / "LastProfile.ini"
        check(last.is_file(), "LastProfile.ini after the exit")
        check("CurrentEffect=2" in last.read_text(errors="replace"), "the last effect in LastProfile.ini")
        check(re.search(r"^room-effect 0 ", self.tool("status"), re.M), "the exit left an effect on the filter driver")
        self.start_panel()
        self.expect_setup(saved, "the last profile pushed at the next start")
        self.shot("1920x1080-profile-restarted")

    def skin_and_language(self):
        self.shot("1920x1080-before-menus")
        # Skins in the menu: Ember, Graphite (current). Languages: English (current), Deutsch.
        self.driver("tray-menu", "down,down,right,enter")
        self.wait_for_choice("DefaultSkin", "Ember")
        self.shot("1920x1080-skin-ember", unlike="1920x1080-before-menus")
        self.expect_different("1920x1080-before-menus", "1920x1080-skin-ember", "switching the skin")
        self.driver("tray-menu", "down,right,down,enter")
        self.wait_for_choice("DefaultLanguage", "German")
        self.shot("1920x1080-language-german", unlike="1920x1080-skin-ember")
        self.expect_different("1920x1080-skin-ember", "1920x1080-language-german", "switching the language")

        self.stop_panel()
        self.start_panel()
        self.shot("1920x1080-restarted", like="1920x1080-language-german")
        self.expect_same("1920x1080-language-german", "1920x1080-restarted", "the choices at the next start")
        # Back to the kit's defaults for what follows.
        self.driver("tray-menu", "down,down,right,down,enter")
        self.wait_for_choice("DefaultSkin", "Graphite")
        self.driver("tray-menu", "down,right,enter")
        self.wait_for_choice("DefaultLanguage", "English")
        self.stop_panel()

    def missing_driver(self):
        self.tool("driver", "missing")
        # The poll's readiness probe goes through the SDK, not the driver, and would make the device
        # active two seconds after the start; a chip that does not answer keeps the start's outcome.
        self.tool("probe-failures", "never")
        self.start_panel()
        self.shot("1920x1080-5-driver-missing", unlike="1920x1080-2-active")
        self.expect_different("1920x1080-5-driver-missing", "1920x1080-1-no-device", "the missing-driver outcome")
        self.expect_different("1920x1080-5-driver-missing", "1920x1080-2-active", "the missing-driver outcome")
        self.stop_panel()
        self.tool("driver", "present")
        self.tool("probe-failures", "0")

    def run(self):
        self.lay_out()
        self.start_display(1920, 1080)
        self.boot_prefix()
        self.hot_plug()
        self.equalizer("1366x768")
        self.virtual71("1366x768")
        self.noise_and_voice("1366x768")
        self.effects_and_mic("1366x768")
        self.microphone_meter("1366x768")
        self.pages("1366x768", "1920x1080")
        self.about_box("1366x768")
        self.led("1366x768")
        self.plugin()
        self.profiles("1366x768")
        self.skin_and_language()
        self.missing_driver()

        self.start_display(1366, 768)
        self.start_panel()
        self.shot("1366x768-active")
        self.pages("960x540", "1366x768")
        self.stop_panel()


def run_main(scenario_class, description, name, programs_help, work_help, driven):
    """Runs a scenario from the command line; `driven` names the scenario's attribute holding the process it
    drives, which is ended when the scenario stops early."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--programs", required=True, nargs="+", help=programs_help)
    parser.add_argument("--kit", required=True, help="the OEM kit folder")
    parser.add_argument("--work", required=True, help=work_help)
    parser.add_argument("--out", required=True, help="screenshots and logs")
    scenario = scenario_class(parser.parse_args())
    try:
        scenario.run()
    except Failure as failure:
        print(f"{name}: {failure}", file=sys.stderr)
        return 1
    finally:
        process = getattr(scenario, driven)
        if process is not None and process.poll() is None:
            process.kill()
        scenario.stop_display()
    print(f"{name}: passed; screenshots in {scenario.out}")
    return 0


def main():
    return run_main(Scenario, __doc__, "end-to-end",
                    "the panel, the stand-in SDK library, the chip tool and the panel driver",
                    "scratch folder: program folder and Wine prefix", "panel")


if __name__ == "__main__":
    sys.exit(main())
