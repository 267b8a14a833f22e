#!/usr/bin/env python3
"""The table of tools/bench.sh: each case of ours with its median beside its reference's median.

Reads the JSON files of Google Benchmark runs with repetitions and their medians (one per
program, named after it) and prints one row per pair of cases. A case's reference is found by
its name: a family named Bare..., Raw... or Plain... is the reference of a family of the same
program whose name ends the same way (BM_BarePng for BM_EnginePng, BareFirstFrame for
PlayerFirstFrame), case by case with the same arguments. Where names do not show it, PAIRS below
says it. Rows with a goal (GOALS below) say whether they met it; the exit status is 1 when one
missed.
"""
import json
import re
import sys
from pathlib import Path

# (program, our cases as a regular expression, the reference as its replacement). One case may
# have several references; arguments carry over through the groups.
PAIRS = [
    ("ActionEditorBench", r"BM_FieldEditInAThousandPartAction", r"BM_ListBoxRedrawOfAThousandStrings"),
    ("AdministrationDialogBench", r"BM_RelocatePreviewKeystroke", r"BM_PlainPrefixScan100000Paths"),
    ("AdministrationDialogBench", r"BM_ChooserTargetSearchKeystroke", r"BM_PlainSubstringScan10000Names"),
    ("AdministrationDialogBench", r"BM_ExplorerRebuildAfterDelete", r"BM_ProjectLoad50000Objects"),
    ("AnimationEditorBench", r"BM_EditorPlaying500Frames", r"BM_BarePaintBoxSameTextures"),
    ("AnimationEditorBench", r"BM_EditorSelecting200LargeFrames/.*", r"BM_ConvertDecodingSameFiles"),
    ("AudioBench", r"MixVoicesWithSendsAndReverb", r"PlainSummingLoop"),
    ("AudioBench", r"DecodeVorbis", r"OggdecTool"),
    ("BlockEditBench", r"BM_BlockEditToUnit", r"BM_PrintedSourceToUnit"),
    ("BuildPackBench", r"BM_BuildPacked", r"BM_ZipCommand"),
    ("BuildPackBench", r"BM_BuildPacked", r"BM_PythonZipfile"),
    ("BuildPackBench", r"BM_BuildWithWebP", r"BM_CwebpOneByOne"),
    ("BuiltinLibraryBench", r"BM_RegisterBuiltinLibrary", r"BM_LuaOpenLibsAndChunks"),
    ("BuiltinLibraryBench", r"BM_FieldThroughWrapper", r"BM_FieldThroughHandle"),
    ("CanvasBench", r"BM_CanvasFrameWhileDragging", r"BM_SamePicturesDrawnStraight"),
    ("CanvasBench", r"BM_SelectingTheSceneToFirstPaint", r"BM_DecodingTheScenesPngsAlone"),
    ("ClipboardCommandBench", r"BM_UndoRedoTenThousandPaste", r"BM_DataLayerCopiesTenThousand"),
    ("ClipboardCommandBench", r"BM_ReadClipboardText", r"BM_XmllintOnClipboardText"),
    ("CommandBench", r"BM_GetObjectCommand", r"BM_DirectCFunction"),
    ("ComposedFileBench", r"BM_ReadMembersPlain", r"BM_ReadLooseFiles"),
    ("ComposedFileBench", r"BM_ReadMembers(CompressedWhole|ChunkedEnciphered)", r"BM_ReadLooseFilesAndInflate"),
    ("ComposedFileBench", r"BM_PackFolderChunked", r"BM_PackFolderTarPigz"),
    ("CurveSamplingBench", r"BM_LongCurveAtZoomEight", r"BM_ThickLineBuilderSameCount"),
    # The debugger's hooks beside no hook (argument 0).
    ("DebuggerBench", r"(BM_\w+)/[1-9]", r"\1/0"),
    ("DialogPartTypingBench", r"BM_TypeIntoDialogPartText", r"BM_RunTheSameCommandStrings"),
    ("EditorCommandBench", r"BM_SetValueCommandStrings", r"BM_StockLuaOnStub"),
    ("EditorCommandBench", r"BM_DeleteAndUndoScene", r"BM_DataLayerCopiesScene"),
    ("EditorCommandBench", r"BM_DeleteAndUndoBlockChain/(\d+)", r"BM_DataLayerDeletesAndRestoresBlockChain/\1"),
    ("EditorStartBench", r"EditorStart100000Objects", r"BareProjectLoad100000Objects"),
    ("EditorWidgetBench", r"TreeViewDraw/(\d+)", r"ListBoxDraw/\1"),
    ("EditorWorkspaceBench", r"BM_CompileShaderProgram", r"BM_GlslangValidatorProgram"),
    ("EditorWorkspaceBench", r"BM_FindOneLetter", r"BM_GrepOneLetter"),
    ("EditorWorkspaceBench", r"BM_OptionsApply", r"BM_SingleSettingsSave"),
    ("FontToolBench", r"BM_FontToolEdits", r"BM_FreetypeAlone"),
    # The copy stage's quads beside the framebuffer blit (kind 2) of the same target.
    ("FrameCopyBench", r"FrameCopy/target:(\d+)/kind:[013]", r"FrameCopy/target:\1/kind:2"),
    ("FrameSequenceBench", r"BM_LoadSequenceUndoRedo", r"BM_DecodeSequenceFiles"),
    ("FrameStripBench", r"BM_PaintFrameStrip", r"BM_FillVisibleRectangles"),
    ("GameOverviewBench", r"BM_DetectFontLetters", r"BM_RowMajorSumOfTheSheet"),
    ("GameOverviewBench", r"BM_(TextStatistics|CountFigures)OfFiveMegabytes", r"BM_GnuWcOfFiveMegabytes"),
    # Native and interpreted code (arguments 0 and 1) beside Lua (2), and native beside g++ -O2 (4).
    ("JitKernelBench", r"(BM_\w+/(?:kernel:\d+/)?native0_interp1_lua2_gccO0_3_gccO2_4):[01]", r"\1:2"),
    ("JitKernelBench", r"(BM_\w+/(?:kernel:\d+/)?native0_interp1_lua2_gccO0_3_gccO2_4):0", r"\1:4"),
    ("JitKernelBench", r"BM_OrvexCompileSpeed", r"BM_LuaCompileSpeed/luac_p:0"),
    ("LiveValueLockBench", r"BM_LiveValueLockHoldPerFrame", r"BM_AudioThreadMixingPeriod"),
    ("LinuxExportBench", r"BM_Export(Demo|Large)", r"BM_ZipCommand\1"),
    ("LuaAnalysisBench", r"BM_Lua(GrammarParse|Analyse|Completion)/(\d+)", r"BM_LuaLoadBuffer/\2"),
    ("LuaObjectBench", r"BM_ObjectFieldReadWrite", r"BM_PlainTableFieldReadWrite"),
    ("LuaObjectBench", r"BM_HookCall", r"BM_RawPcall"),
    ("MainWindowBench", r"BM_ReferenceQueryThroughTheSearchWorker", r"BM_BackReferenceLookup"),
    ("MainWindowBench", r"BM_(Workspace|Tab)SwitchWithItsFrame", r"BM_FrameAlone"),
    ("ModelBench", r"BM_RegistryImport/(\d+)", r"BM_AssimpToolImport/\1"),
    ("ModelBench", r"BM_SkinnedFrameAllPasses", r"BM_SkinnedMeshDrawnOnce"),
    ("MovieBench", r"BM_PlayerDecode(AndPresent|Only)/(\d+)", r"BM_FfmpegToolDecode/\2"),
    ("ObjectListBench", r"BM_ObjectListFrameWithSearch/\d+", r"BM_PlainListBoxFrame"),
    ("ObjectListBench", r"BM_SearchKeystroke", r"BM_GrepCountOnTheSameNames"),
    ("ObjectListBench", r"BM_PasteWithThreeListsOpen", r"BM_PasteCommandWithNoListOpen"),
    ("ObjectTreeBench", r"BM_Tree(Rename|Paste)Update", r"BM_TreeFullRebuild"),
    ("OrvexAnalysisBench", r"BM_Orvex\w+/(\d+)", r"BM_LuaLoadBufferOfTheSameSize/\1"),
    ("OrvexCompileContainerBench", r"(Game)?(First|Eager)?(Compile|Parse)/Orvex", r"\1Compile/luac5.4 -p"),
    ("OrvexCompileContainerBench", r"(List\w+|MapSetGet|StringAppend)/Orvex", r"\1/Lua 5.4"),
    ("OrvexCompileContainerBench", r"(List\w+|MapSetGet|StringAppend)/Orvex", r"\1/g++ -O2"),
    ("OrvexGameBench", r"BM_OrvexBehavioursMoveObjects", r"BM_LuaMainLoopMovesObjects"),
    ("OrvexGameBench", r"BM_CompileGameScripts", r"BM_InflateTheSameUnits"),
    ("OutfitModelPickBench", r"BM_PickModelOnTheOutfitPage/(\d+)", r"BM_AssimpInfoOnTheSameFile/\1"),
    ("ParticleBench", r"UpdateAndDraw70000Particles", r"CopyOneFrameOfVertexBytes"),
    # The editor's preview frame beside the player's step and draw of the same particles.
    ("ParticlePreviewBench", r"EditorPreviewFrame/(\d+)", r"PlayerStepAndDraw/\1"),
    ("PathFindingBench", r"FindPathBench/(.*)", r"DijkstraBench/\1"),
    ("PhysicsBench", r"EntityPhysics", r"RawBox2D"),
    ("PlayerDemoBench", r"PlayerDemo(Busiest|Garden)Scene", r"Bare\1SceneFrames"),
    # The hall with the console, overlay or inspector beside the hall with them closed (0).
    ("PlayerDemoBench", r"(PlayerDemoHall\w+)/[1-9]", r"\1/0"),
    ("PolygonTriangulationBench", r"BM_OutlineWithTenHoles", r"BM_ConvexSameCornerCount"),
    ("ProjectFileBench", r"BM_LoadXml\w+", r"BM_BareRapidXmlParse"),
    ("ProjectFileBench", r"BM_LoadBinary\w+", r"BM_BareReadAndInflate"),
    ("ProjectSearchBench", r"BM_TextQuery(AfterChange)?", r"BM_GrepOverDumpedTexts"),
    ("ProjectSearchBench", r"BM_IndexRebuildPenlight", r"BM_LuacParsePenlight"),
    ("PropertyPageBench", r"BM_SelectCharacterWithTenThousandFonts/\d+", r"BM_FillFiveCombosWithTenThousandNames"),
    ("RegexBench", r"BM_RegexClassWalk", r"BM_Pcre2Walk"),
    ("RegexBench", r"BM_RegexClassWalk", r"BM_Pcre2JitWalk"),
    ("RenderBench", r"BM_EngineFrame500SpritesBatched", r"BM_RawGLFrame500Sprites"),
    ("ScenesWorkspaceBench", r"BM_UnionOverlappingBorderPieces", r"BM_ClipperUnionOfAllPaths"),
    ("ScriptCallBench", r"BM_GuardedSlotCalls/.*", r"BM_LuaPcall"),
    ("ScriptCallBench", r"BM_StringBuilding/.*", r"BM_LuaStringBuilding"),
    ("ScriptDrawBench", r"BM_FrameOfTenScriptHooks", r"BM_FrameOfTheSameDrawsFromCpp"),
    ("ScriptKeystrokeBench", r"BM_KeystrokeInTwoViews", r"BM_MemcpyMegabyte"),
    ("SkeletalCharactersBench", r"BM_SkeletalCharacters50", r"BM_PictureAnimations50"),
    ("SkeletonBench", r"SkeletonRuntimeFrame", r"PlainAffineLoop"),
    ("StandardLibraryBench", r"BM_OrvexMap", r"BM_LuaTable"),
    ("StandardLibraryBench", r"BM_OrvexMap", r"BM_CppUnorderedMap"),
    ("StandardLibraryBench", r"BM_OrvexListSort", r"BM_LuaTableSort"),
    ("StandardLibraryBench", r"BM_OrvexListSort", r"BM_CppSort"),
    ("TextBench", r"GameFontMeasureAndWrap", r"BareShape"),
    ("TextTransferBench", r"BM_(Export|Import)/Po", r"BM_Tool/Msgcat"),
    ("TextTransferBench", r"BM_(Export|Import)/Csv", r"BM_Tool/PythonCsv"),
    ("WaveformPreviewBench", r"BM_OpenAndPeakDecodeFiveMinuteOgg", r"BM_FfmpegNullDecodeFiveMinuteOgg"),
    ("WaySystemPaintBench", r"BM_WaySystem\w+", r"BM_SameLinesDrawnStraight"),
    ("WebTransferBench", r"BM_WebTransferDownload(.*)", r"BM_CurlCommand\1"),
]

# The goals: (program, our cases as a regular expression, their reference as a regular
# expression, the largest ratio ours / reference that meets the goal). A pair that matches no goal
# is only shown; a pair that misses its goal is listed at the end and the table exits with 1.
GOALS = [
    # An Orvex unit compiled in a fresh process, as a game's load compiles it, and its parse.
    ("OrvexCompileContainerBench", r"(Game)?FirstCompile/Orvex", r".*", 5.0),
    ("OrvexCompileContainerBench", r"(Game)?Parse/Orvex", r".*", 1.5),
    # Machine code of the JIT kit's and Orvex kernels within 2x g++ -O2 of the same kernel.
    ("JitKernelBench", r"BM_\w+/(kernel:\d+/)?native0_interp1_lua2_gccO0_3_gccO2_4:0", r".*:4", 2.0),
    # Map<string,int> at least twice as fast as a Lua table.
    ("StandardLibraryBench", r"BM_OrvexMap", r"BM_LuaTable", 0.5),
    # The search's queries, the first after an edit too, within 3x grep over the same texts.
    ("ProjectSearchBench", r"BM_TextQuery(AfterChange)?", r"BM_GrepOverDumpedTexts", 3.0),
    # The busiest scene and the garden's 3D model within 1.3x a bare program's same frame.
    ("PlayerDemoBench", r"PlayerDemo(Busiest|Garden)Scene", r"Bare(Busiest|Garden)SceneFrames", 1.3),
    ("ProjectFileBench", r"BM_LoadXml\w+", r"BM_BareRapidXmlParse", 2.0),
]

REFERENCE_FAMILY = re.compile(r"(BM_)?(Bare|Raw|Plain)([A-Z0-9]\w*)")
# Parts of a run's name that tell how it was run, not what it runs.
RUN_SETTINGS = re.compile(r"/(iterations:\d+|min_time:[\d.]+|repeats:\d+|threads:\d+|real_time|manual_time)")
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def medians(path):
    """The median of each case's repetitions in seconds, in the order the program lists them."""
    times = {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("aggregate_name") != "median" or run.get("error_occurred"):
            continue
        # The time the case was timed by: wall clock or manual time where the name says so.
        timed = run["real_time"] if re.search(r"/(real|manual)_time", run["run_name"]) else run["cpu_time"]
        times[RUN_SETTINGS.sub("", run["run_name"])] = timed * UNITS[run["time_unit"]]
    return times


def references(program, cases):
    """Pairs of (our case, its reference) among the cases of one program."""
    pairs = []
    family = lambda case: case.split("/")[0]
    arguments = lambda case: case[len(family(case)):]
    for case in cases:
        match = REFERENCE_FAMILY.fullmatch(family(case))
        if not match:
            continue
        for ours in cases:
            if ours != case and family(ours).endswith(match.group(3)) and arguments(ours) == arguments(case) \
                    and not REFERENCE_FAMILY.fullmatch(family(ours)):
                pairs.append((ours, case))
    for name, ours, reference in PAIRS:
        if name != program:
            continue
        for case in cases:
            if re.fullmatch(ours, case):
                pairs.append((case, re.sub(ours, reference, case)))
    pairs = list(dict.fromkeys(pairs))
    pairs.sort(key=lambda pair: cases.index(pair[0]))
    return pairs


def shown(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def goal_of(program, ours, reference):
    """The largest ratio that meets the pair's goal, or None."""
    for name, case, against, ratio in GOALS:
        if name == program and re.fullmatch(case, ours) and re.fullmatch(against, reference):
            return ratio
    return None


def main(paths):
    rows = []
    missed = []
    for path in map(Path, paths):
        program = path.stem
        try:
            times = medians(path)
        except (OSError, ValueError, KeyError) as error:
            print(f"{program}: no results ({error})", file=sys.stderr)
            continue
        # Cases in the order of their names, numbers by value: the run's order is random.
        cases = sorted(times, key=lambda case: [int(part) if part.isdigit() else part
                                                for part in re.split(r"(\d+)", case)])
        paired = references(program, cases)
        in_pairs = {case for pair in paired for case in pair}
        for ours, reference in paired:
            if ours not in times or reference not in times:
                print(f"{program}: {ours} has no run of its reference {reference}", file=sys.stderr)
                continue
            ratio = times[ours] / times[reference]
            goal = goal_of(program, ours, reference)
            verdict = "" if goal is None else f"{goal:g} {'met' if ratio <= goal else 'MISSED'}"
            if goal is not None and ratio > goal:
                missed.append(f"{program} {ours}: {ratio:.3g} times {reference}, goal {goal:g}")
            rows.append((f"{program} {ours}", shown(times[ours]), reference, shown(times[reference]),
                         f"{ratio:.3g}", verdict))
        for case in cases:
            if case not in in_pairs:
                rows.append((f"{program} {case}", shown(times[case]), "", "", "", ""))
    header = ("case", "ours (median)", "reference", "reference (median)", "ours / reference", "goal")
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]
    for row in [header, tuple("-" * w for w in widths)] + rows:
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(row, widths)) + " |")
    for line in missed:
        print(f"missed: {line}", file=sys.stderr)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
